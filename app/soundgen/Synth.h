#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace SoundGen {

constexpr int kSampleRate = 22050;

enum class Wave { Sine, Triangle, Square, Saw };

// A frequency sweep and shape for one tone.
struct Tone {
  double start = 0.0;      // seconds into the clip
  double duration = 0.1;   // seconds
  double fromHz = 440.0;
  double toHz = 440.0;     // swept exponentially from fromHz
  Wave wave = Wave::Sine;
  double gain = 1.0;
  double attack = 0.004;   // seconds of linear rise
  double decay = 0.0;      // time constant of the exponential fall; 0 holds, then a short release
  double vibratoHz = 0.0;
  double vibratoDepth = 0.0;  // fraction of the frequency
  double tremoloHz = 0.0;
  double tremoloDepth = 0.0;  // 0..1
};

// A mono clip being built, in floats, at kSampleRate.
class Clip {
 public:
  explicit Clip(double seconds);

  // Adds a band-limited tone.
  void Add(const Tone& tone);
  // Adds a tone passed through resonant band-pass filters at the formant
  // frequencies (a voice-like buzz: the animals).
  void AddVoiced(const Tone& tone, const std::vector<double>& formantsHz, double q);
  // Adds white noise through a low-pass whose cutoff sweeps from `fromHz` to
  // `toHz`, with an exponential fall of time constant `decay`.
  void AddNoise(double start, double duration, double fromHz, double toHz, double gain, double decay);

  // Peak-normalised to `peak` (0..1), with 3 ms fades at both ends, as
  // 16-bit samples.
  std::vector<int16_t> Render(double peak = 0.7) const;

  std::size_t size() const { return _samples.size(); }

 private:
  std::vector<double> ToneSamples(const Tone& tone) const;
  void MixAt(double start, const std::vector<double>& samples);

  std::vector<double> _samples;
};

// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double Note(int midi);

}  // namespace SoundGen
