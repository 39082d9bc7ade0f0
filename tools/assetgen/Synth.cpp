// The synthesiser: tones, sweeps and noise mixed into mono buffers.
#include "Sounds.h"

#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

enum class Wave { Sine, Square, Saw, Triangle };

// Samples start silent, and tone and noise add to what is there, so sounds may overlap in any
// order. The length is fixed here, and whatever a tone or burst would write past the end is
// dropped.
struct Buffer {
    std::vector<float> s;
    explicit Buffer(double seconds) : s(size_t(seconds * kSampleRate), 0.f) {}
};

double osc(Wave w, double phase)
{
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(2 * M_PI * p);
        case Wave::Square:
            return p < 0.5 ? 0.6 : -0.6;
        case Wave::Saw:
            return (2 * p - 1) * 0.7;
        case Wave::Triangle:
            return 1 - 4 * std::fabs(p - 0.5);
    }
    return 0;
}

// Gain climbs in a straight line during the attack, stays at 1, then falls to 0 over the release.
// With dur 0.3 and release 0.05, t = 0.275 gives 0.5. The attack test comes first, so it wins
// where the two overlap.
double envelope(double t, double dur, double attack, double release)
{
    if (t < attack) return t / attack;
    if (t > dur - release) return std::max(0.0, (dur - t) / release);
    return 1;
}

// A tone whose frequency may glide from f0 to f1.
void tone(Buffer& b, double start, double dur, double f0, double amp, Wave w = Wave::Sine, double f1 = 0,
          double attack = 0.005, double release = 0.05)
{
    // Zero or less means no glide, which lets callers pass 0 just to reach the attack and release
    // arguments.
    if (f1 <= 0) f1 = f0;
    double phase = 0;
    size_t first = size_t(start * kSampleRate), n = size_t(dur * kSampleRate);
    // A release longer than half the tone would start too early. The button tap asks for 0.03 s in
    // a 0.05 s tone and gets 0.025.
    release = std::min(release, dur / 2);
    for (size_t i = 0; i < n && first + i < b.s.size(); ++i) {
        double t = double(i) / kSampleRate;
        // The phase is summed sample by sample because the frequency changes. Multiplying the
        // current frequency by t instead would overshoot: a glide from 1400 to 900 would end
        // sounding like 400.
        phase += (f0 + (f1 - f0) * t / dur) / kSampleRate;
        b.s[first + i] += float(amp * envelope(t, dur, attack, release) * osc(w, phase));
    }
}

// A decaying noise burst, low-passed by `smooth` (0 = white, near 1 = dull).
void noise(Buffer& b, double start, double dur, double amp, double smooth, uint32_t seed)
{
    Rng rng(seed);
    double last = 0;
    size_t first = size_t(start * kSampleRate), n = size_t(dur * kSampleRate);
    for (size_t i = 0; i < n && first + i < b.s.size(); ++i) {
        double t = double(i) / kSampleRate;
        double white = rng.unit() * 2 - 1;
        // One-pole low-pass. The two weights add up to 1, so the output cannot exceed the input's
        // range, but a larger smooth also makes the burst quieter. At 0.85 each new random value
        // counts for only 15%.
        last = last * smooth + white * (1 - smooth);
        // The decay reaches exp(-6), about 0.0025, at the end of the burst, so no separate release
        // is needed.
        b.s[first + i] += float(amp * std::exp(-t * 6 / dur) * last);
    }
}

// Twelve semitones double the frequency: note(-12) is 220 and note(3) about 523.
double note(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A short musical loop: chords as semitone offsets from A4, one per bar, with
// bass, arpeggio and a simple beat.
Buffer music(double bpm, int bars, const std::vector<std::vector<int>>& chords, Wave lead, bool drums,
             double leadAmp = 0.18)
{
    double beat = 60.0 / bpm;
    // Four beats to a bar. At 150 bpm a beat is 0.4 s, so four bars make 6.4 s, plus 0.05 s of
    // silence after the last note.
    Buffer b(bars * 4 * beat + 0.05);
    for (int bar = 0; bar < bars; ++bar) {
        // Chords repeat when there are more bars than chords. The list must not be empty, nor may
        // a chord be, since both sizes are used as divisors.
        const std::vector<int>& chord = chords[size_t(bar) % chords.size()];
        double t0 = bar * 4 * beat;
        // The bass holds the chord's first note for the whole bar, two octaves down.
        tone(b, t0, 4 * beat, note(chord[0] - 24), 0.22, Wave::Triangle, 0, 0.01, 0.2);
        for (int step = 0; step < 8; ++step) {
            // Eight half-beat steps cycle through the chord, the last four an octave higher: {0,
            // 3, 7} plays 0, 3, 7, 0, 15, 19, 12, 15.
            int n = chord[size_t(step) % chord.size()] + (step >= 4 ? 12 : 0);
            tone(b, t0 + step * beat / 2, beat / 2, note(n), leadAmp, lead, 0, 0.005, 0.08);
        }
        if (drums)
            for (int k = 0; k < 4; ++k) {
                tone(b, t0 + k * beat, 0.12, 110, 0.35, Wave::Sine, 45, 0.002, 0.08);            // kick
                // The hat falls half a beat after the kick, and each one in the loop gets its own
                // seed.
                noise(b, t0 + k * beat + beat / 2, 0.05, 0.12, 0.1, uint32_t(bar * 8 + k + 1));  // hat
            }
    }
    return b;
}

// Each branch is the recipe for one file name or a small family of names, with the buffer sized to
// hold it. A name no branch knows gives an empty buffer, not an error.
Buffer effect(const std::string& name)
{
    if (name == "theme3.mp3")
        return music(110, 4, {{3, 7, 10}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}}, Wave::Triangle, false);
    if (name == "racing.mp3")
        return music(150, 4, {{0, 3, 7}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}}, Wave::Square, true, 0.12);
    if (name == "theme2.mp3")
        return music(140, 4, {{-5, -2, 2}, {-2, 2, 5}, {0, 3, 7}, {-2, 2, 5}}, Wave::Saw, true, 0.12);
    if (name == "garage.mp3") return music(96, 2, {{3, 7, 10}, {-2, 2, 5}}, Wave::Sine, false, 0.2);
    if (name == "finish.mp3" || name == "finish_short.mp3") {
        bool shortOne = name == "finish_short.mp3";
        std::vector<int> melody = {3, 7, 10, 15, 10, 15};
        Buffer b(shortOne ? 1.4 : 3.2);
        // Notes start 0.18 s apart and the last one is held for 0.9 s. The short version stops
        // after four notes.
        for (size_t i = 0; i < (shortOne ? 4u : melody.size()); ++i)
            tone(b, i * 0.18, i + 1 == (shortOne ? 4u : melody.size()) ? 0.9 : 0.2, note(melody[i]), 0.3, Wave::Square,
                 0, 0.005, 0.1);
        // The closing chord enters at 1.3 s under the held last note, which runs from 0.9 to 1.8
        // s, and ends at 3.1 s, inside the 3.2 s buffer.
        if (!shortOne)
            for (int k : {3, 7, 10}) tone(b, 1.3, 1.8, note(k), 0.15, Wave::Triangle, 0, 0.02, 0.8);
        return b;
    }
    if (name == "buttontap.mp3") {
        Buffer b(0.08);
        tone(b, 0, 0.05, 1400, 0.5, Wave::Sine, 900, 0.001, 0.03);
        return b;
    }
    if (name == "success.mp3" || name == "good.mp3") {
        Buffer b(0.9);
        int i = 0;
        for (int n : name == "good.mp3" ? std::vector<int>{7, 15} : std::vector<int>{3, 7, 10, 15})
            tone(b, 0.1 * i++, 0.45, note(n), 0.3, Wave::Sine, 0, 0.005, 0.3);
        return b;
    }
    if (name == "coins.mp3") {
        Buffer b(0.4);
        tone(b, 0, 0.1, note(26), 0.35, Wave::Square, 0, 0.002, 0.05);
        tone(b, 0.08, 0.3, note(31), 0.35, Wave::Square, 0, 0.002, 0.2);
        return b;
    }
    if (name == "successrock.mp3") {
        Buffer b(1.6);
        for (int n : {-17, -10, -5}) tone(b, 0, 1.5, note(n), 0.25, Wave::Saw, 0, 0.005, 0.6);
        noise(b, 0, 0.2, 0.3, 0.3, 7);
        // Must follow the mixing, so that chord and noise are bent together. The result stays
        // within 0.6 either way, however high the sum.
        for (float& v : b.s)  // a little overdrive
            v = float(std::tanh(2.5 * v) * 0.6);
        return b;
    }
    if (name == "clap_pos.mp3" || name == "clap_neg.mp3") {
        bool pos = name == "clap_pos.mp3";
        Buffer b(pos ? 1.2 : 0.9);
        if (pos) {
            Rng rng(11);
            // Claps come every 0.07 s with a small random delay, and separate seeds keep the
            // bursts from being copies of each other.
            for (int k = 0; k < 14; ++k) noise(b, 0.07 * k + 0.02 * rng.unit(), 0.06, 0.5, 0.2, uint32_t(k + 20));
        } else {
            tone(b, 0.0, 0.3, note(-7), 0.3, Wave::Saw, note(-8));
            tone(b, 0.3, 0.55, note(-9), 0.3, Wave::Saw, note(-13), 0.005, 0.3);
        }
        return b;
    }
    if (name == "explosion_wistle.mp3") {
        Buffer b(1.6);
        tone(b, 0, 0.7, 2200, 0.2, Wave::Sine, 700);
        noise(b, 0.7, 0.9, 0.7, 0.85, 5);
        tone(b, 0.7, 0.5, 80, 0.4, Wave::Sine, 35, 0.002, 0.3);
        return b;
    }
    if (name == "rpm1.mp3" || name == "rpm2.mp3") {
        bool up = name == "rpm1.mp3";
        Buffer b(1.0);
        // The second tone keeps an octave above the first through the whole glide, as both its end
        // frequencies are doubled.
        tone(b, 0, 1.0, up ? 55 : 160, 0.3, Wave::Saw, up ? 160 : 55, 0.02, 0.15);
        tone(b, 0, 1.0, up ? 110 : 320, 0.12, Wave::Square, up ? 320 : 110, 0.02, 0.15);
        return b;
    }
    if (name == "clock.mp3") {
        Buffer b(0.18);
        tone(b, 0, 0.15, 1000, 0.4, Wave::Square, 0, 0.002, 0.02);
        return b;
    }
    if (name.rfind("star_0", 0) == 0 && name.size() == 11) {
        static const int steps[] = {0, 2, 4, 7, 9, 12, 14, 16, 19};  // rising pentatonic
        // The name has the form star_0N.mp3, so index 6 is the digit; the clamp keeps other
        // characters inside the table. For star_04 the index is 3 and the step 7, giving note(10)
        // with a quieter note(22) an octave above.
        int i = std::clamp(name[6] - '1', 0, 8);
        Buffer b(0.45);
        tone(b, 0, 0.4, note(3 + steps[i]), 0.35, Wave::Sine, 0, 0.003, 0.3);
        tone(b, 0, 0.4, note(15 + steps[i]), 0.1, Wave::Sine, 0, 0.003, 0.3);
        return b;
    }
    return Buffer(0);
}

}  // namespace

// A name added here also needs a branch in effect, or it is synthesised as an empty buffer.
const std::vector<std::string>& soundFileNames()
{
    static const std::vector<std::string> names = {
        "theme3.mp3",           "racing.mp3",  "theme2.mp3",      "finish.mp3",  "finish_short.mp3", "buttontap.mp3",
        "success.mp3",          "coins.mp3",   "successrock.mp3", "garage.mp3",  "clap_pos.mp3",     "clap_neg.mp3",
        "explosion_wistle.mp3", "good.mp3",    "rpm1.mp3",        "rpm2.mp3",    "clock.mp3",        "star_01.mp3",
        "star_02.mp3",          "star_03.mp3", "star_04.mp3",     "star_05.mp3", "star_06.mp3",      "star_07.mp3",
        "star_08.mp3",          "star_09.mp3"};
    return names;
}

std::vector<float> synthesise(const std::string& fileName)
{
    std::vector<float> s = effect(fileName).s;
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // Only mixes that peak above 0.95 are scaled, so quiet sounds keep their level. A peak of 1.9
    // halves every sample. An empty buffer has peak 0 and skips the division.
    if (peak > 0.95f)
        for (float& v : s) v *= 0.95f / peak;
    return s;
}
