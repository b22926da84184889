#include "platform/app/scene_loader.h"

#include <algorithm>
#include <cstdio>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "platform/app/engine.h"
#include "platform/render/painter.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace {
// A piece of a load (a step, a screen's node) begins while the frame's share lasts, and only if it
// should end within `overrun` past it, judged by what the piece before it took.
bool mayBegin(std::chrono::steady_clock::time_point now, std::chrono::steady_clock::duration before,
              std::chrono::steady_clock::time_point deadline, std::chrono::steady_clock::duration overrun) {
  return now < deadline && now + before < deadline + overrun;
}
}  // namespace

void LoadPlan::step(double weight, std::function<bool()> run) {
  tasks_.push_back({.kind = Kind::Step, .weight = std::max(0.0, weight), .run = std::move(run)});
}

void LoadPlan::sliced(double weight, std::function<double()> run) {
  tasks_.push_back({.kind = Kind::Sliced, .weight = std::max(0.0, weight), .done = std::move(run)});
}

void LoadPlan::background(double weight, std::function<void()> run, std::function<bool()> then) {
  tasks_.push_back(
      {.kind = Kind::Background, .weight = std::max(0.0, weight), .run = std::move(then), .work = std::move(run)});
}

void LoadPlan::await(double weight, std::function<double()> done) {
  tasks_.push_back({.kind = Kind::Await, .weight = std::max(0.0, weight), .done = std::move(done)});
}

void LoadPlan::sprites(double weight) { tasks_.push_back({.kind = Kind::Sprites, .weight = std::max(0.0, weight)}); }

double LoadPlan::totalWeight() const {
  double sum = 0;
  for (const Task& t : tasks_) sum += t.weight;
  return sum;
}

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}

SceneLoader::~SceneLoader() {
  for (auto& r : threads_)
    if (r->thread.joinable()) r->thread.join();
  if (aheadThread_.joinable()) {
    {
      std::lock_guard lock(aheadLock_);
      aheadStop_ = true;  // what has not begun never will
    }
    aheadWake_.notify_all();
    aheadThread_.join();
  }
  // Work that got done is handed over all the same, so whatever it made has its owner.
  closeAhead();
}

void SceneLoader::ahead(std::string name, std::function<void()> work, std::function<void()> then) {
  if (aheadState(name) != Ahead::Unknown) return;
  auto job = std::make_unique<AheadJob>();
  job->name = std::move(name);
  job->work = std::move(work);
  job->then = std::move(then);
  {
    std::lock_guard lock(aheadLock_);
    ahead_.push_back(std::move(job));
  }
  aheadWake_.notify_all();
  if (aheadThread_.joinable()) return;
  aheadThread_ = std::thread([this] {
#ifdef __linux__
    // Behind the main thread, as the raster workers are: on a busy machine the frame on screen
    // comes first. (On Linux a thread has a niceness of its own.)
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 5);
#endif
    for (;;) {
      AheadJob* job = nullptr;
      {
        std::unique_lock lock(aheadLock_);
        aheadWake_.wait(lock, [&] { return aheadStop_ || aheadNext_ < ahead_.size(); });
        if (aheadStop_) return;
        job = ahead_[aheadNext_++].get();  // the list holds owners: the job itself stays put
      }
      if (job->work) job->work();
      job->over.store(true, std::memory_order_release);
    }
  });
}

SceneLoader::Ahead SceneLoader::aheadState(std::string_view name) const {
  // The engine's thread is the only one that adds jobs, so it reads the list without the lock.
  for (const auto& job : ahead_)
    if (job->name == name) return job->closed ? Ahead::Done : Ahead::Pending;
  return Ahead::Unknown;
}

void SceneLoader::closeAhead() {
  for (auto& job : ahead_) {
    if (job->closed || !job->over.load(std::memory_order_acquire)) continue;
    if (job->then) job->then();
    job->closed = true;
  }
}

int SceneLoader::add(Builder builder) {
  builders_.push_back(std::move(builder));
  return count() - 1;
}

bool SceneLoader::loadNow(int index) {
  if (index < 0 || index >= count() || loading()) return false;
  LoadPlan plan;
  if (!builders_[static_cast<std::size_t>(index)](engine_, plan)) return false;
  for (LoadPlan::Task& t : plan.tasks_) {
    switch (t.kind) {
      case LoadPlan::Kind::Step:
        if (t.run && !t.run()) return false;
        break;
      case LoadPlan::Kind::Sliced:
        for (double d = 0; t.done && d < 1;)
          if ((d = t.done()) < 0) return false;
        break;
      case LoadPlan::Kind::Background:
        if (t.work) t.work();
        if (t.run && !t.run()) return false;
        break;
      case LoadPlan::Kind::Await:
      case LoadPlan::Kind::Sprites:
        break;  // nothing runs beside a scene built before the first frame
    }
  }
  active_ = index;
  return true;
}

SceneLoad* SceneLoader::loadAsync(int index) {
  if (index < 0 || index >= count() || loading()) return nullptr;
  load_ = std::make_unique<SceneLoad>();
  load_->index_ = index;
  plan_ = LoadPlan{};
  next_ = 0;
  sprites_ = {};
  readyAtFrame_ = -1;
  lastStep_ = {};
  started_ = std::chrono::steady_clock::now();
  engine_.beginNextStage();
  const bool planned = engine_.asNextStage([&] { return builders_[static_cast<std::size_t>(index)](engine_, plan_); });
  taskDone_.assign(plan_.tasks_.size(), 0.0);
  if (!planned) fail();
  return load_.get();
}

void SceneLoader::fail() {
  load_->failed_ = true;
  engine_.log().print("Scene ", load_->index_, " could not be loaded (see the lines above)");
  for (auto& r : threads_)
    if (r->thread.joinable()) r->thread.join();
  threads_.clear();
  engine_.dropNextStage();
  // A loading screen has nowhere to go: the application stops, and its host says why.
  engine_.application().Quit();
}

double SceneLoader::doneWeight() const {
  double sum = 0;
  for (std::size_t i = 0; i < plan_.tasks_.size(); ++i) sum += plan_.tasks_[i].weight * taskDone_[i];
  return sum;
}

void SceneLoader::advance(std::chrono::steady_clock::time_point deadline, bool unlimited) {
  auto& tasks = plan_.tasks_;
  bool ranStep = false;
  // A step starts while the frame's share lasts, and only if it should end not long after it,
  // judged by the last one (the steps of a load come in runs of alike ones: builders, slices,
  // screens): a frame with a millisecond left would otherwise begin a step of several.
  const auto overrun = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(kOverrunShare * std::max(0.0, budgetSeconds)));
  auto mayRunStep = [&] {
    return unlimited || !ranStep || mayBegin(std::chrono::steady_clock::now(), lastStep_, deadline, overrun);
  };
  // Runs one step, timing it for the next one's judgement.
  auto timed = [&](auto&& run) {
    const auto from = std::chrono::steady_clock::now();
    auto result = run();
    lastStep_ = std::chrono::steady_clock::now() - from;
    ranStep = true;
    return result;
  };

  // Background work that is over: its closing step, on this thread.
  for (auto it = threads_.begin(); it != threads_.end() && !load_->failed_;) {
    Running& r = **it;
    if (!r.over.load(std::memory_order_acquire) || !mayRunStep()) {
      ++it;
      continue;
    }
    r.thread.join();
    const bool ok = !r.task->run || timed([&] { return engine_.asNextStage([&] { return r.task->run(); }); });
    ranStep = true;
    taskDone_[static_cast<std::size_t>(r.task - tasks.data())] = 1;
    it = threads_.erase(it);
    if (!ok) fail();
  }

  while (next_ < tasks.size() && !load_->failed_) {
    LoadPlan::Task& t = tasks[next_];
    if (t.kind == LoadPlan::Kind::Step) {
      if (!mayRunStep()) return;
      const bool ok = !t.run || timed([&] { return engine_.asNextStage([&] { return t.run(); }); });
      ranStep = true;
      taskDone_[next_++] = 1;
      if (!ok) fail();
    } else if (t.kind == LoadPlan::Kind::Sliced) {
      if (!mayRunStep()) return;
      const double d = t.done ? timed([&] { return engine_.asNextStage([&] { return t.done(); }); }) : 1.0;
      ranStep = true;
      if (d >= 1 || d < 0) {
        taskDone_[next_++] = 1;
        if (d < 0) fail();
      } else {
        taskDone_[next_] = std::max(taskDone_[next_], d);
      }
    } else if (t.kind == LoadPlan::Kind::Background) {
      if (unlimited) {
        // All at once: done here, in order, so a run without a clock is the same every time.
        if (t.work) t.work();
        const bool ok = !t.run || engine_.asNextStage([&] { return t.run(); });
        taskDone_[next_++] = 1;
        if (!ok) fail();
        continue;
      }
      auto r = std::make_unique<Running>();
      r->task = &t;
      Running* raw = r.get();
      r->thread = std::thread([raw] {
        if (raw->task->work) raw->task->work();
        raw->over.store(true, std::memory_order_release);
      });
      threads_.push_back(std::move(r));
      ++next_;
    } else if (t.kind == LoadPlan::Kind::Sprites) {
      RenderSystem* render = engine_.render_.get();
      if (!render) {  // nothing is drawn ahead: no picture to make
        taskDone_[next_++] = 1;
        continue;
      }
      if (sprites_.phase < 2) {
        if (!mayRunStep()) return;
        const int before = render->spritesWaiting();
        if (sprites_.phase == 0) {
          // The world's sprites, every one the scene may show, queued on the workers, the walk over
          // the scene's objects a slice at a time.
          constexpr std::size_t kObjectsPerSlice = 256;
          if (timed([&] {
                return engine_.asNextStage(
                    [&] { return render->prepareSprites(engine_.scene(), sprites_.walked, kObjectsPerSlice); });
              }))
            sprites_.phase = 1;
        } else {
          // Then its screens and panels, every one it may open, as they would be drawn: their
          // pictures queued, their glyphs made here, a frame's share at a time.
          engine_.asNextStage([&] {
            sprites_.uiNode = prepareScreens(*render, sprites_.uiNode, deadline, overrun, unlimited);
            return true;
          });
          lastStep_ = screenNode_;
          if (sprites_.uiNode < 0) sprites_.phase = 2;
        }
        ranStep = true;
        sprites_.queued += std::max(0, render->spritesWaiting() - before);
        taskDone_[next_] = 0.05 * sprites_.phase;
        continue;
      }
      // The workers' part: done when every picture queued for this scene is made and uploaded.
      const int left = std::min(render->spritesWaiting(), sprites_.queued);
      const double d = sprites_.queued > 0 ? 1.0 - static_cast<double>(left) / sprites_.queued : 1.0;
      taskDone_[next_] = std::max(taskDone_[next_], 0.1 + 0.9 * d);
      if (left > 0) return;
      taskDone_[next_++] = 1;
    } else {  // Await
      const double d = std::clamp(t.done ? t.done() : 1.0, 0.0, 1.0);
      taskDone_[next_] = d;
      if (d < 1.0) return;
      ++next_;
    }
  }
}

int SceneLoader::prepareScreens(RenderSystem& render, int from, std::chrono::steady_clock::time_point deadline,
                                std::chrono::steady_clock::duration overrun, bool unlimited) {
  // A node is judged as a step is, by the node before it (a label that fits itself to its box
  // opens a face for every size it tries: a few milliseconds).
  auto last = std::chrono::steady_clock::now();
  screenNode_ = {};
  int next = -1;
  render.prepareDrawing([&](Painter& p) {
    next = engine_.ui().drawEverything(p, from, [&] {
      if (unlimited) return true;
      const auto now = std::chrono::steady_clock::now();
      screenNode_ = now - last;
      last = now;
      return mayBegin(now, screenNode_, deadline, overrun);
    });
  });
  return next;
}

void SceneLoader::update() {
  closeAhead();
  if (!loading()) return;
  const bool unlimited = budgetSeconds <= 0;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(std::max(0.0, budgetSeconds)));
  auto ready = [&] { return next_ >= plan_.tasks_.size() && threads_.empty(); };
  // The pictures made for the new scene so far go up first, within half the frame's share: in
  // the frame's drawing they would come on top of it (a few milliseconds a picture with a
  // software OpenGL, more for a fresh atlas page).
  if (!unlimited && engine_.render_)
    engine_.render_->uploadUntil(std::chrono::steady_clock::now() +
                                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(0.5 * budgetSeconds)));
  if (!ready()) advance(deadline, unlimited);
  if (load_->failed_) return;
  if (!ready()) {
    const double total = plan_.totalWeight();
    load_->progress_ = static_cast<float>(total > 0 ? 0.9 * std::min(1.0, doneWeight() / total) : 0.0);
    return;
  }
  load_->progress_ = 0.9f;
  // The loading screen gets a whole frame at 0.9 (its bar full, drawn and shown), then the new
  // scene takes over, between that frame and the next.
  const std::int64_t frame = engine_.time().frameCount;
  if (readyAtFrame_ < 0) readyAtFrame_ = frame;
  if (frame > readyAtFrame_) finish();
}

void SceneLoader::finish() {
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  engine_.promoteNextStage();
  active_ = load_->index_;
  load_->progress_ = 1;
  load_->done_ = true;
  threads_.clear();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", seconds);
  engine_.log().print("Scene ", active_, " loaded in ", buf, " s");
}

}  // namespace platform
