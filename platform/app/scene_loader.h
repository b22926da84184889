// Scenes by build index, and the loading of one in the background while another runs (a loading
// screen). A scene's builder does not build at once: it lays its work out in a LoadPlan, steps the
// engine runs between frames a few milliseconds at a time and work for threads of their own, each
// with a weight (its share of the cost). The load's progress is the weight done over the weight
// planned, so a bar that moves says how much of the real work is behind it.
//
// While a step runs, the engine's scene, clock, physics and UI are the new scene's, exactly as when
// a scene is built before the first frame: builders need not know they are loaded in the background.
// The new scene has a clock of its own, so its game time and frame count start at zero when it
// replaces the running one, however long it took to load.
//
//   SceneLoad* load = engine.scenes().loadAsync(1);   // each frame: load->progress(), load->isDone()
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

class Engine;
class RenderSystem;

class LoadPlan {
 public:
  // Work on the engine's thread between frames. It should fit in a few milliseconds: the frame
  // after it still has to be shown. False stops the load (the step has logged why).
  void step(double weight, std::function<bool()> run);
  // Work on the engine's thread in slices: `run` does a small share each call and says how far
  // along the whole is (1 or more: done; below 0: failed, the reason logged). It is called again
  // while the frame's budget lasts, and on in the frames after, so no frame carries all of it.
  void sliced(double weight, std::function<double()> run);
  // Work on a thread of its own, beside the frames and the other steps; it must touch nothing the
  // frames touch. `then` runs on the engine's thread once it is over (as a step would).
  void background(double weight, std::function<void()> run, std::function<bool()> then = {});
  // Work someone else does (worker threads the engine already has), `done` telling how far along
  // it is (0..1), asked on the engine's thread between frames. Starts once the steps before it are over.
  void await(double weight, std::function<double()> done);
  // Every sprite the scene may show rasterised and uploaded, on the renderer's worker threads, at
  // the scale of the scene's camera; weighs nothing real when there are no workers (headless: no
  // picture is made ahead). Put it after the step that creates the scene's objects.
  void sprites(double weight);

  double totalWeight() const;
  bool empty() const { return tasks_.empty(); }

 private:
  friend class SceneLoader;
  enum class Kind { Step, Sliced, Background, Await, Sprites };
  struct Task {
    Kind kind = Kind::Step;
    double weight = 0;
    std::function<bool()> run;
    std::function<void()> work;
    std::function<double()> done;
  };
  std::vector<Task> tasks_;
};

// One load under way or over, as the loading screen watches it.
class SceneLoad {
 public:
  int index() const { return index_; }
  // 0 to 0.9 while the work is done; 0.9 once it is all done and the scene waits to take over; 1
  // once it has (isDone).
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }

 private:
  friend class SceneLoader;
  int index_ = -1;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

class SceneLoader {
 public:
  // Lays out the work of building the scene. It runs when the load starts, on the engine's thread,
  // with the new scene as the engine's (so it may build small things at once). False: no such scene.
  using Builder = std::function<bool(Engine&, LoadPlan&)>;

  explicit SceneLoader(Engine& engine);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // The next build index.
  int add(Builder builder);
  int count() const { return static_cast<int>(builders_.size()); }
  // The build index of the scene the engine runs (-1: one not loaded through here).
  int activeIndex() const { return active_; }

  // Builds scene `index` into the engine's scene now, every step in a row (the first scene of an
  // app, before any frame). False if it failed, the reason logged.
  bool loadNow(int index);
  // Starts building scene `index` beside the running one, which it replaces once built. One load at
  // a time: null while another is under way, or for an index with no scene.
  SceneLoad* loadAsync(int index);
  bool loading() const { return load_ != nullptr && !load_->done_ && !load_->failed_; }
  // The last load started (null before any).
  const SceneLoad* lastLoad() const { return load_.get(); }

  // How long the steps may run at the end of a frame: one step always runs, then more while the
  // frame has spent less than this on them. Zero or less: the whole load at once (headless runs,
  // where a frame's length is not the clock's).
  double budgetSeconds = 0;
  // How far past the share a step may be expected to run and still be begun, as a share of it.
  static constexpr double kOverrunShare = 0.25;

  // Work a scene still to come will need (its music), begun now on a thread of the loader's own,
  // so that it goes on while the scene on screen still waits: jobs run one after another in the
  // order given (their memory peaks never add up), and each `then` runs on the engine's thread at
  // the start of the first frame after its work is over. Named, so that a load's plan can wait for
  // the one it needs (LoadPlan::await) and play can ask whether the rest is ready. A name given
  // before is not queued again. The work must touch nothing the frames touch.
  enum class Ahead { Unknown, Pending, Done };  // never queued; queued, under way or not yet closed; closed
  void ahead(std::string name, std::function<void()> work, std::function<void()> then = {});
  Ahead aheadState(std::string_view name) const;

  // ---- driven by the engine ----
  // At the start of every frame: closes the work ahead that is over; while a load is under way,
  // runs steps, collects finished threads, and once every task is over and the loading screen has
  // shown it done for a frame, puts the new scene in place.
  void update();

 private:
  void fail();
  void advance(std::chrono::steady_clock::time_point deadline, bool unlimited);
  double doneWeight() const;
  void finish();
  void closeAhead();
  // Makes ready the engine's UI as it would be drawn, every screen and panel, from node `from`
  // while the frame's share lasts (every node with `unlimited`); the node to go on from, or -1
  // once all are done.
  int prepareScreens(RenderSystem& render, int from, std::chrono::steady_clock::time_point deadline,
                     std::chrono::steady_clock::duration overrun, bool unlimited);

  struct AheadJob {
    std::string name;
    std::function<void()> work, then;
    std::atomic<bool> over{false};
    bool closed = false;
  };
  std::deque<std::unique_ptr<AheadJob>> ahead_;  // in the order given; the worker takes them so
  std::size_t aheadNext_ = 0;                    // the first job the worker has not begun (under aheadLock_)
  std::mutex aheadLock_;
  std::condition_variable aheadWake_;
  std::thread aheadThread_;
  bool aheadStop_ = false;  // under aheadLock_

  struct Running {
    LoadPlan::Task* task = nullptr;
    std::thread thread;
    std::atomic<bool> over{false};
  };

  Engine& engine_;
  std::vector<Builder> builders_;
  int active_ = -1;
  std::unique_ptr<SceneLoad> load_;
  LoadPlan plan_;
  std::size_t next_ = 0;                           // the first task not started
  std::vector<double> taskDone_;                   // 0..1 per task
  std::vector<std::unique_ptr<Running>> threads_;  // background work under way
  std::chrono::steady_clock::time_point started_{};
  std::int64_t readyAtFrame_ = -1;                    // the running scene's frame count when the work was all done
  std::chrono::steady_clock::duration lastStep_{};    // how long the last step on this thread took
  std::chrono::steady_clock::duration screenNode_{};  // how long the last screen node took to make ready
  struct {
    int phase = 0;           // 0: world sprites to queue; 1: the screens to prepare; 2: waiting for the workers
    int queued = 0;          // pictures queued for the new scene
    int uiNode = 0;          // the screens' node to go on from
    std::size_t walked = 0;  // the world's walk so far (RenderSystem::prepareSprites)
  } sprites_;
};

}  // namespace platform
