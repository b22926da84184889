// Rasterising sprites off the main thread: librsvg and cairo draw into plain pixel buffers, which
// is safe on any thread as long as each picture has its own handle and surface. Textures are not:
// the finished pictures come back to the thread that owns the renderer, which uploads them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

struct Sprite;

// A picture ready for an atlas: the rasterised sprite inside a ring that repeats its edge texels.
struct RasterCell {
  int w = 0, h = 0;                   // the picture, without the ring
  std::vector<std::uint32_t> texels;  // (w + 2) x (h + 2), 0xAARRGGBB, row by row
  bool opaque = false;                // every texel of the picture fully opaque
  std::string error;                  // why the SVG could not be drawn (the placeholder stands in)
};

// The cell for an SVG file drawn at w x h, or for the placeholder picture (a missing sprite, or a
// file that cannot be drawn).
RasterCell makeCell(const std::string& svgPath, bool placeholder, int w, int h);

class RasterWorker {
 public:
  struct Job {
    std::uint64_t ticket = 0;
    const Sprite* sprite = nullptr;
    std::string svgPath;
    bool placeholder = false;
    int w = 0, h = 0;
  };
  struct Done {
    std::uint64_t ticket = 0;  // 0: no such job (it was dropped)
    const Sprite* sprite = nullptr;
    RasterCell cell;
    bool here = false;  // made by wait() on the calling thread
  };

  explicit RasterWorker(int threads);
  ~RasterWorker();
  RasterWorker(const RasterWorker&) = delete;
  RasterWorker& operator=(const RasterWorker&) = delete;

  // Queued behind the jobs before it, or (urgent) ahead of every job not yet begun.
  void post(Job job, bool urgent = false);
  // A finished job, oldest first; false (at once) when none is finished.
  bool take(Done& out);
  // The job's picture, waiting for it if a worker is making it; a job no worker has begun is made
  // on the calling thread, so a wait is never longer than one picture.
  Done wait(std::uint64_t ticket);
  // The job's picture if it is finished within `seconds`; the job is moved ahead of every other not
  // yet begun, and is never made on the calling thread. Done{} if it is not finished by then.
  Done waitAtMost(std::uint64_t ticket, double seconds);
  // Forgets every job not yet begun and every finished one not yet taken.
  void dropQueued();
  // Jobs queued, being made or finished and not yet taken; finished and not yet taken.
  int outstanding() const;
  int finished() const;

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable work_, finished_;
  std::deque<Job> queue_;
  std::deque<Done> done_;
  std::vector<std::uint64_t> making_;  // tickets the workers are on
  std::int64_t doneTexels_ = 0;        // in finished pictures not yet taken
  // Workers pause while this many texels (16 MB) wait to be taken.
  static constexpr std::int64_t kMostDoneTexels = 4LL << 20;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace platform
