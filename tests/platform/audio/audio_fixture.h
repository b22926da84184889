// The smallest world an AudioSource lives in: a scene with an AudioSystem provided to it, and
// clips made in code so each test states the lengths it relies on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/resources.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace platform {

struct AudioWorld {
  explicit AudioWorld(AudioSystem::Backend backend = AudioSystem::Backend::Silent, std::string assets = "")
      : resources(std::move(assets), quiet(log)),
        audio(std::make_unique<AudioSystem>(log, resources, backend)),
        scene(std::make_unique<Scene>(log, random, time)) {
    scene->provide<AudioSystem>(audio.get());
  }

  static Log& quiet(Log& l) {
    l.echoToStderr = false;
    return l;
  }

  // A clip of silence `seconds` long (its content never matters to the record).
  AudioClip* makeClip(const std::string& name, double seconds, int channels = 1) {
    auto frames = static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
    return audio->addClip(AudioClip(name, channels, std::vector<float>(frames * channels, 0.0f)));
  }

  AudioSource& makeSource(const std::string& name = "Speaker") {
    SceneObject& o = scene->create(name);
    auto* s = o.add<AudioSource>();
    scene->flush();
    return *s;
  }

  // Frames of sound time, as the engine runs them.
  void run(int frames, float seconds = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) audio->update(seconds);
  }

  Log log;
  Random random;
  Time time;
  Resources resources;
  std::unique_ptr<AudioSystem> audio;  // declared before the scene: the scene goes first
  std::unique_ptr<Scene> scene;
};

}  // namespace platform
