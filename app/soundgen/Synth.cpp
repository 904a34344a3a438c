/*
 * Synthesizes short mono clips: tones and filtered noise are computed as separate sample lists,
 * summed into one buffer, then scaled and rounded to 16-bit values. A tone is a wave shape times
 * an envelope, and it can pass through band-pass filters on its way to the buffer. The buffer's
 * length is fixed when the clip is made, and sounds may be added in whatever order, since mixing
 * is plain addition. Rendering comes last and leaves the buffer as it was.
 */
#include "app/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace SoundGen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNyquist = kSampleRate / 2.0;

// Sum of harmonics below the Nyquist frequency, so nothing folds back.
double WaveAt(Wave wave, double phase, double hz) {
  // The sums stop at the first harmonic at or above 11025 Hz, so at 1000 Hz the saw ends with k =
  // 11. The sine has no such check.
  switch (wave) {
    case Wave::Sine:
      return std::sin(phase);
    case Wave::Triangle: {
      double sum = 0.0;
      for (int k = 1; k * hz < kNyquist && k <= 15; k += 2) {
        // k / 2 flips the sign from one odd harmonic to the next: 1 is plus, 3 minus, 5 plus.
        sum += ((k / 2) % 2 == 0 ? 1.0 : -1.0) * std::sin(k * phase) / (k * k);
      }
      return sum * 8.0 / (kPi * kPi);
    }
    case Wave::Square: {
      double sum = 0.0;
      // Softened: fewer harmonics than a hard square, which sounds harsh.
      for (int k = 1; k * hz < kNyquist && k <= 9; k += 2) sum += std::sin(k * phase) / k;
      return sum * 4.0 / kPi * 0.8;
    }
    case Wave::Saw: {
      double sum = 0.0;
      for (int k = 1; k * hz < kNyquist && k <= 30; ++k) sum += std::sin(k * phase) / k;
      return sum * 2.0 / kPi * 0.6;
    }
  }
  return 0.0;
}

double Envelope(const Tone& tone, double t) {
  double level = tone.attack > 0.0 ? std::min(1.0, t / tone.attack) : 1.0;
  // A decaying tone falls from the end of its attack and gets no release. A held one fades out
  // over 0.03 s, or 30% of its length if that is shorter: 0.015 s for a 0.05 s tone.
  if (tone.decay > 0.0) {
    level *= std::exp(-std::max(0.0, t - tone.attack) / tone.decay);
  } else {
    const double release = std::min(0.03, tone.duration * 0.3);
    const double left = tone.duration - t;
    if (left < release) level *= std::max(0.0, left / release);
  }
  return level;
}

// A two-pole filter (the usual biquad forms).
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  // The last two inputs and outputs. They survive a change of coefficients, so a cutoff can sweep
  // without restarting the filter.
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  static Biquad BandPass(double hz, double q) {
    const double w = 2.0 * kPi * hz / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    Biquad f;
    f.b0 = alpha / a0;
    f.b1 = 0.0;
    f.b2 = -alpha / a0;
    f.a1 = -2.0 * std::cos(w) / a0;
    f.a2 = (1.0 - alpha) / a0;
    return f;
  }
  void LowPass(double hz) {
    // The cutoff is held below the Nyquist frequency, where these formulas stop being valid.
    const double w = 2.0 * kPi * std::min(hz, kNyquist * 0.95) / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * 0.707);
    const double a0 = 1.0 + alpha;
    const double c = std::cos(w);
    b0 = (1.0 - c) / 2.0 / a0;
    b1 = (1.0 - c) / a0;
    b2 = b0;
    a1 = -2.0 * c / a0;
    a2 = (1.0 - alpha) / a0;
  }
  double Step(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

}  // namespace

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// The length is cut to whole samples: 0.5 s gives 11025.
Clip::Clip(double seconds) : _samples(static_cast<std::size_t>(seconds * kSampleRate), 0.0) {}

std::vector<double> Clip::ToneSamples(const Tone& tone) const {
  const auto count = static_cast<std::size_t>(tone.duration * kSampleRate);
  std::vector<double> out(count);
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double progress = tone.duration > 0.0 ? t / tone.duration : 0.0;
    // Equal times give equal ratios: from 220 to 880 Hz the midpoint is 440. Both ends must be
    // above zero.
    double hz = tone.fromHz * std::pow(tone.toHz / tone.fromHz, progress);
    if (tone.vibratoDepth > 0.0) hz *= 1.0 + tone.vibratoDepth * std::sin(2.0 * kPi * tone.vibratoHz * t);
    // The phase is accumulated because hz changes from sample to sample; multiplying hz by t
    // instead would bend the sweep.
    phase += 2.0 * kPi * hz / kSampleRate;
    double level = Envelope(tone, t) * tone.gain;
    if (tone.tremoloDepth > 0.0) {
      // The factor starts at 1 and dips to 1 - tremoloDepth.
      level *= 1.0 - tone.tremoloDepth * 0.5 * (1.0 - std::cos(2.0 * kPi * tone.tremoloHz * t));
    }
    out[i] = WaveAt(tone.wave, phase, hz) * level;
  }
  return out;
}

void Clip::MixAt(double start, const std::vector<double>& samples) {
  const auto offset = static_cast<std::size_t>(start * kSampleRate);
  // Whatever runs past the end of the clip is dropped.
  for (std::size_t i = 0; i < samples.size() && offset + i < _samples.size(); ++i) _samples[offset + i] += samples[i];
}

void Clip::Add(const Tone& tone) { MixAt(tone.start, ToneSamples(tone)); }

void Clip::AddVoiced(const Tone& tone, const std::vector<double>& formantsHz, double q) {
  const std::vector<double> source = ToneSamples(tone);
  std::vector<double> voiced(source.size(), 0.0);
  for (double hz : formantsHz) {
    // Each formant filters the same source from a fresh state and the results are summed; chained
    // filters would cancel each other's bands.
    Biquad filter = Biquad::BandPass(hz, q);
    for (std::size_t i = 0; i < source.size(); ++i) voiced[i] += filter.Step(source[i]);
  }
  // A little of the raw buzz keeps the voice's body.
  for (std::size_t i = 0; i < source.size(); ++i) voiced[i] = voiced[i] * 2.5 + source[i] * 0.15;
  MixAt(tone.start, voiced);
}

void Clip::AddNoise(double start, double duration, double fromHz, double toHz, double gain, double decay) {
  const auto count = static_cast<std::size_t>(duration * kSampleRate);
  std::vector<double> out(count);
  uint32_t state = 0x12345678u;  // fixed seed: the same file every run
  Biquad filter;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Recomputed about every 1.5 ms to save work, and at i = 0 so the cutoff is set before the
    // first step.
    if (i % 32 == 0) filter.LowPass(fromHz * std::pow(toHz / fromHz, t / duration));
    state = state * 1664525u + 1013904223u;
    // The high 24 bits are used, as the low bits of such a generator repeat quickly.
    const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    // decay divides here, so it must be above zero; unlike in a Tone, 0 does not mean hold.
    const double level = std::min(1.0, t / 0.002) * std::exp(-t / decay) * gain;
    out[i] = filter.Step(white) * level;
  }
  MixAt(start, out);
}

std::vector<int16_t> Clip::Render(double peak) const {
  double loudest = 0.0;
  for (double s : _samples) loudest = std::max(loudest, std::abs(s));
  // Quiet clips are raised as well as loud ones lowered, so gains matter only relative to each
  // other within a clip. A silent clip stays silent instead of dividing by zero.
  const double scale = loudest > 0.0 ? peak / loudest : 0.0;
  const auto fade = static_cast<std::size_t>(0.003 * kSampleRate);
  std::vector<int16_t> out(_samples.size());
  for (std::size_t i = 0; i < _samples.size(); ++i) {
    double s = _samples[i] * scale;
    const std::size_t fromEnd = _samples.size() - 1 - i;
    // The first and last samples become exactly 0, so playback starts and stops without a click.
    if (i < fade) s *= static_cast<double>(i) / fade;
    if (fromEnd < fade) s *= static_cast<double>(fromEnd) / fade;
    out[i] = static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
  }
  return out;
}

}  // namespace SoundGen
