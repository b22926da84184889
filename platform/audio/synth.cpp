/*
 * Turns a parsed definition into samples or a lazy clip. parse puts the definition behind a shared
 * read-only pointer, and render and toClip both choose by its music flag between renderMusic,
 * which reads one whole loop from a MusicStream, and synth::renderEffect.
 */
#include "platform/audio/synth.h"

#include "platform/audio/synth_definition.h"
#include "platform/audio/synth_render.h"

namespace platform {

namespace {

std::vector<float> renderMusic(const synth::Definition& d) {
  // Keep::Notes is required: read gives floats only from a stream that holds its notes.
  MusicStream song(d, MusicStream::Keep::Notes);
  std::vector<float> out(song.frames() * 2);
  song.read(0, out.data(), song.frames());
  return out;
}

}  // namespace

std::optional<SynthSound> SynthSound::parse(std::string_view text, std::string_view where, Log& log) {
  auto def = synth::parse(text, where, log);
  if (!def) return std::nullopt;
  return SynthSound(std::make_shared<const Definition>(std::move(*def)));
}

bool SynthSound::isMusic() const { return def_->music; }
std::size_t SynthSound::frames() const { return def_->frames; }

std::vector<float> SynthSound::render() const { return def_->music ? renderMusic(*def_) : synth::renderEffect(*def_); }

AudioClip SynthSound::toClip(std::string name) const {
  // Stays empty for effects. The lambdas share def_, so a clip can outlive its SynthSound.
  std::function<std::shared_ptr<const SampleStream>()> stream;
  if (def_->music) stream = [def = def_] { return std::make_shared<const MusicStream>(*def); };
  return AudioClip(
      std::move(name), channels(), frames(),
      [def = def_] { return def->music ? renderMusic(*def) : synth::renderEffect(*def); }, std::move(stream));
}

}  // namespace platform
