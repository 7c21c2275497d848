// Build-time generator of the game's sounds. Reads a manifest (tab-separated: name, kind,
// wave, tempo, melody, optional bass) and writes one MP3 per row through LAME: kind "se"
// into sound/se (a short effect), "bgm" into sound/bgm (a tune that loops cleanly, its
// length a whole number of beats). A melody is space-separated notes NOTE/BEATS: "C5/1",
// "F#4/0.5", "R/1" a rest, "C5-C6/0.5" a glide; the bass, if any, plays on a triangle wave
// under it. Waves: sine, square, triangle, saw, noise.
// Usage: zel_soundgen MANIFEST OUTPUT_ROOT
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/Manifest.h"

namespace {

constexpr int kSampleRate = 44100;                 // Hz
constexpr int kBitRate = 96;                       // kbit/s
constexpr int kLameQuality = 5;                    // 0 best .. 9 fastest
constexpr double kAttackSeconds = 0.005;           // fade-in of each note, against clicks
constexpr double kReleaseSeconds = 0.03;           // fade-out of each note
constexpr double kMelodyLevel = 0.45;              // peak of the melody, full scale 1
constexpr double kBassLevel = 0.3;                 // peak of the bass
constexpr double kMaxBeats = 256;                  // per row
constexpr double kMinTempo = 20, kMaxTempo = 400;  // beats per minute
constexpr double kPi = 3.14159265358979323846;
constexpr double kA4 = 440;  // Hz
constexpr int kA4Midi = 69;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Note {
    double from = 0;  // Hz, 0 for a rest
    double to = 0;    // Hz at the end (a glide), equal to from otherwise
    double beats = 0;
};

struct Row {
    std::string name;
    std::string kind;  // "se" or "bgm"
    Wave wave = Wave::Sine;
    double tempo = 120;  // beats per minute
    std::vector<Note> melody;
    std::vector<Note> bass;
    int line = 0;
};

bool parseWave(const std::string& text, Wave& out) {
    static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                          {"square", Wave::Square},
                                                          {"triangle", Wave::Triangle},
                                                          {"saw", Wave::Saw},
                                                          {"noise", Wave::Noise}};
    for (const auto& [name, wave] : kWaves)
        if (text == name) {
            out = wave;
            return true;
        }
    return false;
}

// "C5", "F#4", "Bb3" to Hz; "R" is a rest (0).
bool parsePitch(const std::string& text, double& hz) {
    if (text == "R") {
        hz = 0;
        return true;
    }
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return false;
    int semitone = kSemitones[text[0] - 'A'];
    size_t at = 1;
    if (text[at] == '#') {
        ++semitone;
        ++at;
    } else if (text[at] == 'b') {
        --semitone;
        ++at;
    }
    if (at + 1 != text.size() || text[at] < '0' || text[at] > '8') return false;
    const int midi = (text[at] - '0' + 1) * 12 + semitone;
    hz = kA4 * std::pow(2.0, (midi - kA4Midi) / 12.0);
    return true;
}

bool parseNotes(const std::string& text, std::vector<Note>& out) {
    double total = 0;
    for (const std::string& token : manifest::split(text, ' ')) {
        if (token.empty()) continue;
        const size_t slash = token.find('/');
        if (slash == std::string::npos) return false;
        Note note;
        const std::string pitch = token.substr(0, slash);
        const size_t dash = pitch.find('-');
        if (!parsePitch(pitch.substr(0, dash), note.from)) return false;
        note.to = note.from;
        if (dash != std::string::npos &&
            (!parsePitch(pitch.substr(dash + 1), note.to) || note.from == 0))
            return false;
        char* end = nullptr;
        note.beats = std::strtod(token.c_str() + slash + 1, &end);
        if (!end || *end || !(note.beats > 0)) return false;
        total += note.beats;
        out.push_back(note);
    }
    return !out.empty() && total <= kMaxBeats;
}

// Checks one row; the reason it is refused, or null.
const char* parseRow(const std::vector<std::string>& f, Row& r) {
    if (f.size() < 5) return "expected name, kind, wave, tempo, melody";
    r.name = f[0];
    r.kind = f[1];
    char* end = nullptr;
    r.tempo = std::strtod(f[3].c_str(), &end);
    const bool plainName = r.name.size() > 4 && r.name.find('/') == std::string::npos && r.name[0] != '.' &&
                           r.name.compare(r.name.size() - 4, 4, ".mp3") == 0;
    if (!plainName) return "the name must be a plain NAME.mp3";
    if (r.kind != "se" && r.kind != "bgm") return "kind must be se or bgm";
    if (!parseWave(f[2], r.wave)) return "wave must be sine, square, triangle, saw or noise";
    if (!end || *end || !(r.tempo >= kMinTempo && r.tempo <= kMaxTempo))
        return "tempo must be 20 to 400 beats per minute";
    if (!parseNotes(f[4], r.melody)) return "bad melody (NOTE/BEATS tokens, at most 256 beats)";
    if (f.size() > 5 && !f[5].empty() && !parseNotes(f[5], r.bass))
        return "bad bass (NOTE/BEATS tokens, at most 256 beats)";
    return nullptr;
}

bool readManifest(const std::string& path, std::vector<Row>& rows) {
    return manifest::read("soundgen", path, [&](const std::vector<std::string>& fields, int number) {
        Row r;
        r.line = number;
        if (const char* why = parseRow(fields, r)) {
            std::fprintf(stderr, "soundgen: %s:%d: %s\n", path.c_str(), number, why);
            return false;
        }
        rows.push_back(r);
        return true;
    });
}

double sample(Wave wave, double phase, unsigned& noise) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * kPi * cycle);
        case Wave::Square:
            return cycle < 0.5 ? 0.6 : -0.6;  // square and saw are louder for the same peak
        case Wave::Triangle:
            return 4 * std::fabs(cycle - 0.5) - 1;
        case Wave::Saw:
            return 0.6 * (2 * cycle - 1);
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;  // a fixed sequence: the build is repeatable
            return double(noise >> 8) / double(1u << 23) - 1;
    }
    return 0;
}

// Adds the notes into pcm (mixed, as floats), each with a short attack and release.
void render(const std::vector<Note>& notes, Wave wave, double level, double tempo,
            std::vector<double>& pcm) {
    const double secondsPerBeat = 60 / tempo;
    double start = 0;  // seconds
    unsigned noise = 1;
    for (const Note& note : notes) {
        const double length = note.beats * secondsPerBeat;
        const size_t first = size_t(start * kSampleRate);
        const size_t count = size_t(length * kSampleRate);
        double phase = 0;
        for (size_t i = 0; i < count && first + i < pcm.size() && note.from > 0; ++i) {
            const double t = double(i) / kSampleRate;
            const double hz = note.from + (note.to - note.from) * (t / length);
            phase += hz / kSampleRate;
            const double envelope =
                std::min({1.0, t / kAttackSeconds, (length - t) / kReleaseSeconds});
            pcm[first + i] += level * envelope * sample(wave, phase, noise);
        }
        start += length;
    }
}

double lengthSeconds(const std::vector<Note>& notes, double tempo) {
    double beats = 0;
    for (const Note& n : notes) beats += n.beats;
    return beats * 60 / tempo;
}

bool encode(const std::vector<double>& pcm, const std::filesystem::path& path) {
    lame_global_flags* lame = lame_init();
    if (!lame) return false;
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_brate(lame, kBitRate);
    lame_set_quality(lame, kLameQuality);
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    std::vector<short> samples(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i)
        samples[i] = short(std::lround(std::clamp(pcm[i], -1.0, 1.0) * 32767));
    // LAME's own bound for one call: 1.25 times the samples plus 7200 bytes.
    std::vector<unsigned char> mp3(samples.size() * 5 / 4 + 7200);
    const int body = lame_encode_buffer(lame, samples.data(), samples.data(), int(samples.size()),
                                        mp3.data(), int(mp3.size()));
    int tail = 0;
    if (body >= 0) tail = lame_encode_flush(lame, mp3.data() + body, int(mp3.size()) - body);
    lame_close(lame);
    if (body < 0 || tail < 0) return false;

    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        out.write(reinterpret_cast<const char*>(mp3.data()), body + tail);
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zel_soundgen MANIFEST OUTPUT_ROOT\n");
        return 2;
    }
    std::vector<Row> rows;
    if (!readManifest(argv[1], rows)) return 1;
    const std::filesystem::path root = argv[2];
    for (const Row& r : rows) {
        const double seconds =
            std::max(lengthSeconds(r.melody, r.tempo), lengthSeconds(r.bass, r.tempo));
        std::vector<double> pcm(size_t(seconds * kSampleRate), 0.0);
        render(r.melody, r.wave, kMelodyLevel, r.tempo, pcm);
        render(r.bass, Wave::Triangle, kBassLevel, r.tempo, pcm);
        const std::filesystem::path dir = root / "sound" / r.kind;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec || !encode(pcm, dir / r.name)) {
            std::fprintf(stderr, "soundgen: %s:%d: cannot write %s\n", argv[1], r.line,
                         (dir / r.name).string().c_str());
            return 1;
        }
    }
    return 0;
}
