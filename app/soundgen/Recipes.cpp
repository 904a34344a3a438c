/*
 * Synthesizes the game's sound effects from tones and noise. Each recipe function makes its own
 * Clip of a fixed length, lays plain tones, voiced tones or noise into it at chosen start times,
 * and returns the rendered 16-bit samples. Chime, Pluck and Arpeggio add layers to the caller's
 * clip and leave rendering to the caller, so a recipe can mix them freely before its final Render.
 * Recipes pairs each function with a file name; listing a sound does not make it, the caller runs
 * the function for that.
 */
#include "app/soundgen/Recipes.h"

#include <initializer_list>

#include "app/soundgen/Synth.h"

namespace SoundGen {
namespace {

// A bell-like note: a sine with two softer overtones, falling away.
void Chime(Clip& clip, double start, double hz, double gain, double decay) {
  // The fields must stay in the order the tone type declares them, as C++ requires; a field left
  // out takes that type's default. Equal fromHz and toHz hold the pitch still.
  clip.Add({.start = start,
            .duration = decay * 5.0,
            .fromHz = hz,
            .toHz = hz,
            .gain = gain,
            .attack = 0.003,
            .decay = decay});
  // The overtones die sooner than the base, and each part lasts five times its own decay: with
  // decay 0.1 the three run 0.5, 0.3 and 0.2.
  clip.Add({.start = start,
            .duration = decay * 3.0,
            .fromHz = hz * 2.0,
            .toHz = hz * 2.0,
            .gain = gain * 0.3,
            .attack = 0.003,
            .decay = decay * 0.6});
  clip.Add({.start = start,
            .duration = decay * 2.0,
            .fromHz = hz * 3.0,
            .toHz = hz * 3.0,
            .gain = gain * 0.12,
            .attack = 0.002,
            .decay = decay * 0.4});
}

// A plucked, toy-like note (triangle body with a sine an octave up).
void Pluck(Clip& clip, double start, double hz, double gain, double decay) {
  clip.Add({.start = start,
            .duration = decay * 5.0,
            .fromHz = hz,
            .toHz = hz,
            .wave = Wave::Triangle,
            .gain = gain,
            .attack = 0.004,
            .decay = decay});
  clip.Add({.start = start,
            .duration = decay * 3.0,
            .fromHz = hz * 2.0,
            .toHz = hz * 2.0,
            .gain = gain * 0.25,
            .attack = 0.004,
            .decay = decay * 0.5});
}

// Starts one Pluck every `step` without waiting for the last to end: with step 0.065 and decay
// 0.07 a note lasts 0.07 * 5 = 0.35, so several ring at once. Notes are numbered as in MIDI, 12 to
// the octave: 72 is C5 and 84 is C6.
void Arpeggio(Clip& clip, double start, double step, std::initializer_list<int> notes, double gain, double decay) {
  double at = start;
  for (int note : notes) {
    Pluck(clip, at, Note(note), gain, decay);
    at += step;
  }
}

// --- UI sounds ---------------------------------------------------------------

std::vector<int16_t> ButtonTap() {
  Clip clip(0.09);
  clip.Add({.duration = 0.09, .fromHz = 1250, .toHz = 620, .gain = 1.0, .attack = 0.002, .decay = 0.018});
  // A click that starts an octave above the main tone and has less than half its decay, so it
  // colours only the beginning.
  clip.Add({.duration = 0.04,
            .fromHz = 2500,
            .toHz = 1800,
            .wave = Wave::Triangle,
            .gain = 0.15,
            .attack = 0.001,
            .decay = 0.008});
  return clip.Render(0.6);
}

std::vector<int16_t> GoldPurchase() {
  Clip clip(0.5);
  Chime(clip, 0.0, Note(83), 0.7, 0.035);   // B5
  Chime(clip, 0.065, Note(88), 1.0, 0.09);  // E6
  return clip.Render();
}

std::vector<int16_t> UpgradePurchase() {
  Clip clip(0.62);
  Arpeggio(clip, 0.0, 0.065, {72, 76, 79, 84}, 0.8, 0.07);  // C5 E5 G5 C6
  // Falls on the arpeggio's next step, 4 * 0.065 = 0.26, so it follows as a fifth note.
  Chime(clip, 0.26, Note(88), 0.5, 0.07);
  return clip.Render();
}

std::vector<int16_t> CharacterUpgrade() {
  Clip clip(1.1);
  // A rising sweep of nearly two octaves; the 18 Hz vibrato gives it about six wobbles in 0.32.
  clip.Add({.duration = 0.32,
            .fromHz = 280,
            .toHz = 1100,
            .wave = Wave::Square,
            .gain = 0.35,
            .attack = 0.01,
            .vibratoHz = 18,
            .vibratoDepth = 0.02});
  Arpeggio(clip, 0.3, 0.07, {79, 83, 86, 91}, 0.8, 0.09);  // G5 B5 D6 G6
  // A shimmer: two slightly parted sines beating gently.
  clip.Add({.start = 0.55,
            .duration = 0.55,
            .fromHz = Note(91),
            .toHz = Note(91),
            .gain = 0.3,
            .attack = 0.02,
            .decay = 0.18});
  // Sines 4 Hz apart swell and fade against each other four times a second, about twice within the
  // 0.55 they last.
  clip.Add({.start = 0.55,
            .duration = 0.55,
            .fromHz = Note(91) + 4.0,
            .toHz = Note(91) + 4.0,
            .gain = 0.3,
            .attack = 0.02,
            .decay = 0.18});
  return clip.Render();
}

std::vector<int16_t> SwitchToggleOn() {
  Clip clip(0.12);
  clip.Add({.duration = 0.05, .fromHz = 660, .toHz = 700, .gain = 0.8, .attack = 0.002, .decay = 0.014});
  // Starts 0.005 before the first tone ends and lies a fifth higher, 990 to 660 being 3 to 2.
  clip.Add(
      {.start = 0.045, .duration = 0.07, .fromHz = 990, .toHz = 1040, .gain = 1.0, .attack = 0.002, .decay = 0.018});
  return clip.Render(0.55);
}

std::vector<int16_t> SwitchToggleOff() {
  Clip clip(0.12);
  // The starting pitches of SwitchToggleOn in reverse order, now sliding down; the higher tone is
  // again the louder. Change both functions together to keep them a pair.
  clip.Add({.duration = 0.05, .fromHz = 990, .toHz = 940, .gain = 1.0, .attack = 0.002, .decay = 0.014});
  clip.Add(
      {.start = 0.045, .duration = 0.07, .fromHz = 660, .toHz = 620, .gain = 0.8, .attack = 0.002, .decay = 0.018});
  return clip.Render(0.55);
}

std::vector<int16_t> TimerTick() {
  Clip clip(0.06);
  // A wood block: a high sine that dies at once, with a breath of noise.
  clip.Add({.duration = 0.06, .fromHz = 1900, .toHz = 1700, .gain = 1.0, .attack = 0.001, .decay = 0.009});
  clip.Add({.duration = 0.04,
            .fromHz = 950,
            .toHz = 900,
            .wave = Wave::Triangle,
            .gain = 0.35,
            .attack = 0.001,
            .decay = 0.012});
  clip.AddNoise(0.0, 0.01, 6000, 3000, 0.25, 0.002);
  return clip.Render(0.6);
}

std::vector<int16_t> TimeStart() {
  Clip clip(0.75);
  Chime(clip, 0.0, Note(81), 0.8, 0.09);   // A5
  Chime(clip, 0.12, Note(88), 1.0, 0.13);  // E6
  return clip.Render();
}

// --- Game sounds -------------------------------------------------------------

std::vector<int16_t> WinBattle() {
  Clip clip(1.5);
  // The notes start at 0, 0.12 and 0.24, so the chord at 0.36 lands on the next step.
  Arpeggio(clip, 0.0, 0.12, {72, 76, 79}, 0.8, 0.06);  // C5 E5 G5
  // The closing chord, held with a gentle vibrato.
  for (int note : {84, 88, 91}) {  // C6 E6 G6
    // Each pass adds one voice at the same start, so the three sound together: the arpeggio's C, E
    // and G an octave higher.
    clip.Add({.start = 0.36,
              .duration = 1.1,
              .fromHz = Note(note),
              .toHz = Note(note),
              .wave = Wave::Triangle,
              .gain = 0.45,
              .attack = 0.01,
              .decay = 0.35,
              .vibratoHz = 5.5,
              .vibratoDepth = 0.004});
  }
  Chime(clip, 0.36, Note(96), 0.4, 0.12);
  return clip.Render();
}

std::vector<int16_t> LoseBattle() {
  Clip clip(1.6);
  // Four falling notes, the last one drawn out and wobbling.
  const int notes[] = {67, 66, 65};  // G4 F#4 F4
  for (int i = 0; i < 3; ++i) {
    // Each note fills 0.24 of a 0.26 step, leaving a short gap. The slide to 0.97 drops it about
    // half a semitone, halfway to the next note, so the line keeps sagging.
    clip.Add({.start = i * 0.26,
              .duration = 0.24,
              .fromHz = Note(notes[i]),
              .toHz = Note(notes[i]) * 0.97,
              .wave = Wave::Triangle,
              .gain = 0.9,
              .attack = 0.015});
  }
  // Starts at 3 * 0.26 = 0.78, in step with the others. It slides down about one semitone and ends
  // at 1.58, inside the clip's 1.6.
  clip.Add({.start = 0.78,
            .duration = 0.8,
            .fromHz = Note(64),
            .toHz = Note(64) * 0.94,
            .wave = Wave::Triangle,
            .gain = 0.9,
            .attack = 0.015,
            .decay = 0.5,
            .vibratoHz = 6.0,
            .vibratoDepth = 0.018});
  return clip.Render(0.5);
}

std::vector<int16_t> SurviveBattle() {
  Clip clip(1.1);
  Arpeggio(clip, 0.0, 0.1, {67, 72, 76}, 0.8, 0.06);  // G4 C5 E5
  // G5 takes the arpeggio's fourth step, at 0.3, and is held an octave above the opening G4.
  clip.Add({.start = 0.3,
            .duration = 0.75,
            .fromHz = Note(79),
            .toHz = Note(79),
            .wave = Wave::Triangle,
            .gain = 0.7,
            .attack = 0.01,
            .decay = 0.25,
            .vibratoHz = 5.0,
            .vibratoDepth = 0.004});
  return clip.Render();
}

std::vector<int16_t> Collect() {
  Clip clip(0.13);
  // A bubble: a sine sliding up.
  clip.Add({.duration = 0.13, .fromHz = 480, .toHz = 1050, .gain = 1.0, .attack = 0.003, .decay = 0.045});
  return clip.Render(0.6);
}

std::vector<int16_t> CollectPiece() {
  Clip clip(0.3);
  clip.Add({.duration = 0.08, .fromHz = 900, .toHz = 1400, .gain = 0.8, .attack = 0.002, .decay = 0.025});
  // Picks up at 1400 Hz, where the first slide ends, and overlaps it by 0.02, so the two join into
  // one rise.
  clip.Add({.start = 0.06, .duration = 0.1, .fromHz = 1400, .toHz = 2000, .gain = 0.8, .attack = 0.002, .decay = 0.03});
  Chime(clip, 0.12, Note(96), 0.25, 0.04);  // C7 sparkle
  return clip.Render(0.6);
}

std::vector<int16_t> Elimination() {
  Clip clip(0.5);
  // A soft "poof": a low thump under a burst of falling noise.
  clip.Add({.duration = 0.3, .fromHz = 170, .toHz = 50, .gain = 1.0, .attack = 0.003, .decay = 0.08});
  clip.AddNoise(0.0, 0.45, 3200, 250, 0.8, 0.12);
  return clip.Render();
}

std::vector<int16_t> BattleLevelUp() {
  Clip clip(0.5);
  Arpeggio(clip, 0.0, 0.07, {76, 81, 88}, 0.8, 0.06);  // E5 A5 E6
  return clip.Render();
}

std::vector<int16_t> SubLevelUp() {
  Clip clip(0.95);
  clip.Add({.duration = 0.22, .fromHz = 330, .toHz = 990, .wave = Wave::Square, .gain = 0.3, .attack = 0.01});
  Arpeggio(clip, 0.18, 0.06, {72, 76, 79, 84, 88}, 0.8, 0.07);  // C5 E5 G5 C6 E6
  clip.Add({.start = 0.5,
            .duration = 0.45,
            .fromHz = Note(91),
            .toHz = Note(91),
            .gain = 0.25,
            .attack = 0.02,
            .decay = 0.15});
  // The 5 Hz offset makes the pair beat five times a second; both end at 0.95, the length of the
  // clip.
  clip.Add({.start = 0.5,
            .duration = 0.45,
            .fromHz = Note(91) + 5.0,
            .toHz = Note(91) + 5.0,
            .gain = 0.25,
            .attack = 0.02,
            .decay = 0.15});
  return clip.Render();
}

// --- Animals -----------------------------------------------------------------

std::vector<int16_t> Duck() {
  Clip clip(0.45);
  // Two nasal quacks.
  for (double at : {0.0, 0.22}) {
    // The pitch falls within each quack. The first ends at 0.17 and the second starts at 0.22,
    // which leaves a gap of 0.05.
    clip.AddVoiced(
        {.start = at, .duration = 0.17, .fromHz = 360, .toHz = 270, .wave = Wave::Saw, .gain = 1.0, .attack = 0.01},
        {1050, 2400}, 6.0);
  }
  return clip.Render(0.65);
}

std::vector<int16_t> Chicken() {
  Clip clip(0.5);
  // "buk, buk, ba-gawk"
  clip.AddVoiced({.duration = 0.06, .fromHz = 520, .toHz = 480, .wave = Wave::Square, .gain = 0.8, .attack = 0.005},
                 {900, 2600}, 5.0);
  clip.AddVoiced(
      {.start = 0.11, .duration = 0.06, .fromHz = 540, .toHz = 500, .wave = Wave::Square, .gain = 0.8, .attack = 0.005},
      {900, 2600}, 5.0);
  // The three calls start 0.11 apart; this one is longer and, unlike the two before it, rises in
  // pitch.
  clip.AddVoiced({.start = 0.22,
                  .duration = 0.26,
                  .fromHz = 600,
                  .toHz = 820,
                  .wave = Wave::Square,
                  .gain = 1.0,
                  .attack = 0.01,
                  .vibratoHz = 9.0,
                  .vibratoDepth = 0.03},
                 {1100, 2800}, 5.0);
  return clip.Render(0.65);
}

std::vector<int16_t> Goat() {
  // Vibrato and tremolo share the 13 Hz rate, so pitch and loudness tremble at one speed, about
  // nine times in 0.7; change the two rates together.
  Clip clip(0.75);
  // A bleat: a quick tremble of the voice on "eh".
  clip.AddVoiced({.duration = 0.7,
                  .fromHz = 400,
                  .toHz = 360,
                  .wave = Wave::Saw,
                  .gain = 1.0,
                  .attack = 0.03,
                  .vibratoHz = 13.0,
                  .vibratoDepth = 0.035,
                  .tremoloHz = 13.0,
                  .tremoloDepth = 0.6},
                 {650, 1850}, 5.0);
  return clip.Render(0.65);
}

std::vector<int16_t> Sheep() {
  // As in Goat, both wobbles share one rate, here 7 Hz and on a lower voice.
  Clip clip(0.85);
  // "baa": an opening "b", then a slower tremble on "aa".
  clip.AddVoiced({.duration = 0.8,
                  .fromHz = 250,
                  .toHz = 230,
                  .wave = Wave::Saw,
                  .gain = 1.0,
                  .attack = 0.06,
                  .vibratoHz = 7.0,
                  .vibratoDepth = 0.025,
                  .tremoloHz = 7.0,
                  .tremoloDepth = 0.45},
                 {780, 1200}, 4.5);
  return clip.Render(0.65);
}

std::vector<int16_t> Cow() {
  // The attack of 0.25, against 0.06 or less for the other animals, makes the swell, and the
  // decay, which the others leave out, makes the fall. With no tremolo set here, the wobble is
  // asked for in pitch alone.
  Clip clip(1.15);
  // "moo": a low hum that opens up, swelling and falling away.
  clip.AddVoiced({.duration = 1.1,
                  .fromHz = 125,
                  .toHz = 102,
                  .wave = Wave::Saw,
                  .gain = 1.0,
                  .attack = 0.25,
                  .decay = 0.6,
                  .vibratoHz = 4.5,
                  .vibratoDepth = 0.01},
                 {300, 650}, 3.0);
  return clip.Render(0.7);
}

}  // namespace

const std::vector<Recipe>& Recipes() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. A new sound needs both a function above and an entry here: the functions are local to
  // this file, and callers reach them through this list.
  static const std::vector<Recipe> all = {
      {"ButtonTap.wav", ButtonTap},
      {"GoldPurchase.wav", GoldPurchase},
      {"UpgradePurchase.wav", UpgradePurchase},
      {"CharacterUpgrade.wav", CharacterUpgrade},
      {"SwitchToggleOn.wav", SwitchToggleOn},
      {"SwitchToggleOff.wav", SwitchToggleOff},
      {"TimerTick.wav", TimerTick},
      {"TimeStart.wav", TimeStart},
      {"WinBattle.wav", WinBattle},
      {"LoseBattle.wav", LoseBattle},
      {"SurviveBattle.wav", SurviveBattle},
      {"Collect.wav", Collect},
      {"CollectPiece.wav", CollectPiece},
      {"Elimination.wav", Elimination},
      {"BattleLevelUp.wav", BattleLevelUp},
      {"SubLevelUp.wav", SubLevelUp},
      {"Duck.wav", Duck},
      {"Chicken.wav", Chicken},
      {"Goat.wav", Goat},
      {"Sheep.wav", Sheep},
      {"Cow.wav", Cow},
  };
  return all;
}

}  // namespace SoundGen
