#include "platform/render/raster_worker.h"

#include <algorithm>

#include "platform/render/svg_raster.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace platform {

RasterCell makeCell(const std::string& svgPath, bool placeholder, int w, int h) {
  RasterCell cell;
  // The picture may be made smaller than asked (a size past the rasteriser's cap).
  fitRasterSize(w, h);
  cell.w = w;
  cell.h = h;
  const int cw = w + 2, ch = h + 2;
  // Drawn straight into the cell, inside the ring: one picture's memory per job, not three.
  cell.texels.assign(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch), 0);
  std::uint32_t* inside = cell.texels.data() + cw + 1;
  if (placeholder || !rasteriseSvgFileInto(svgPath, w, h, inside, cw, &cell.error)) {
    if (!placeholder && cell.error.empty()) cell.error = "librsvg gave no picture";
    const RasterImage img = placeholderImage(w, h);
    for (int y = 0; y < h; ++y)
      std::copy_n(&img.pixels[static_cast<std::size_t>(y) * w], w, inside + static_cast<std::ptrdiff_t>(y) * cw);
  }
  // The ring repeats the edge texels: each row's ends, then the top and bottom rows, corners included.
  bool opaque = true;
  for (int y = 1; y <= h; ++y) {
    std::uint32_t* row = &cell.texels[static_cast<std::size_t>(y) * cw];
    row[0] = row[1];
    row[cw - 1] = row[cw - 2];
    for (int x = 1; x <= w && opaque; ++x) opaque = (row[x] >> 24) == 255;
  }
  std::copy_n(&cell.texels[static_cast<std::size_t>(cw)], cw, cell.texels.begin());
  std::copy_n(&cell.texels[static_cast<std::size_t>(h) * cw], cw,
              cell.texels.begin() + static_cast<std::ptrdiff_t>(ch - 1) * cw);
  cell.opaque = opaque;
  return cell;
}

RasterWorker::RasterWorker(int threads) {
  for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { run(); });
}

RasterWorker::~RasterWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  work_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void RasterWorker::run() {
#ifdef __linux__
  // Behind the main thread: on a busy machine the frame on screen comes first, the pictures for
  // later after it. (On Linux a thread has a niceness of its own.)
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 5);
#endif
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (queue_.empty() && !stop_) {
      // Out of work (the scene's warm-up is through): the scratch pictures of the burst were freed,
      // but the allocator keeps such memory for the thread that used it. Give it back.
      // Not under AddressSanitizer: its allocator replaces glibc's, and glibc's trim would walk an
      // arena that was never set up (it crashes there).
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
      lock.unlock();
      malloc_trim(0);
      lock.lock();
#endif
    }
    // Finished pictures wait for the main thread to upload them; past a few of them, so do the
    // workers, so that a slow first frame never holds the whole scene's pictures twice over.
    work_.wait(lock, [this] { return stop_ || (!queue_.empty() && doneTexels_ < kMostDoneTexels); });
    if (stop_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    making_.push_back(job.ticket);
    lock.unlock();
    Done d{job.ticket, job.sprite, makeCell(job.svgPath, job.placeholder, job.w, job.h)};
    lock.lock();
    making_.erase(std::find(making_.begin(), making_.end(), job.ticket));
    doneTexels_ += static_cast<std::int64_t>(d.cell.texels.size());
    done_.push_back(std::move(d));
    finished_.notify_all();
  }
}

void RasterWorker::post(Job job, bool urgent) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (urgent)
      queue_.push_front(std::move(job));
    else
      queue_.push_back(std::move(job));
  }
  work_.notify_one();
}

bool RasterWorker::take(Done& out) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (done_.empty()) return false;
  out = std::move(done_.front());
  done_.pop_front();
  doneTexels_ -= static_cast<std::int64_t>(out.cell.texels.size());
  work_.notify_all();
  return true;
}

RasterWorker::Done RasterWorker::wait(std::uint64_t ticket) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.ticket == ticket; });
  if (queued != queue_.end()) {
    Job job = std::move(*queued);
    queue_.erase(queued);
    lock.unlock();
    return Done{job.ticket, job.sprite, makeCell(job.svgPath, job.placeholder, job.w, job.h), true};
  }
  for (;;) {
    auto done = std::find_if(done_.begin(), done_.end(), [&](const Done& d) { return d.ticket == ticket; });
    if (done != done_.end()) {
      Done out = std::move(*done);
      done_.erase(done);
      doneTexels_ -= static_cast<std::int64_t>(out.cell.texels.size());
      work_.notify_all();
      return out;
    }
    if (std::find(making_.begin(), making_.end(), ticket) == making_.end()) return {};
    finished_.wait(lock);
  }
}

RasterWorker::Done RasterWorker::waitAtMost(std::uint64_t ticket, double seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.ticket == ticket; });
  if (queued != queue_.end() && queued != queue_.begin()) {
    Job job = std::move(*queued);
    queue_.erase(queued);
    queue_.push_front(std::move(job));
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, seconds));
  for (;;) {
    auto done = std::find_if(done_.begin(), done_.end(), [&](const Done& d) { return d.ticket == ticket; });
    if (done != done_.end()) {
      Done out = std::move(*done);
      done_.erase(done);
      doneTexels_ -= static_cast<std::int64_t>(out.cell.texels.size());
      work_.notify_all();
      return out;
    }
    if (finished_.wait_until(lock, until) == std::cv_status::timeout) return {};
  }
}

void RasterWorker::dropQueued() {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.clear();
  done_.clear();
  doneTexels_ = 0;
  work_.notify_all();
}

int RasterWorker::finished() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(done_.size());
}

int RasterWorker::outstanding() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(queue_.size() + done_.size() + making_.size());
}

}  // namespace platform
