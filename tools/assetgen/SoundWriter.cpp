// Writes the synthesised sounds as MP3 (LAME) or, without LAME, as WAV data.
#include "Sounds.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <fstream>

#ifdef ASSETGEN_HAVE_LAME
#include <lame/lame.h>
#endif

namespace {

// Clamps before scaling, because a sample beyond 1 would not fit 16 bits; 1 becomes 32767, -1
// becomes -32767 and 0.5 is cut to 16383.
std::vector<int16_t> toPcm16(const std::vector<float>& samples)
{
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) pcm[i] = int16_t(std::max(-1.f, std::min(1.f, samples[i])) * 32767);
    return pcm;
}

#ifdef ASSETGEN_HAVE_LAME
// An empty result means failure; writeSounds turns it into an error entry. Each way out closes the
// encoder first.
std::vector<unsigned char> encode(const std::vector<int16_t>& pcm)
{
    lame_global_flags* gf = lame_init();
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_in_samplerate(gf, kSampleRate);
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_brate(gf, 48);
    lame_set_quality(gf, 5);
    lame_set_write_id3tag_automatic(gf, 0);
    lame_set_bWriteVbrTag(gf, 0);
    std::vector<unsigned char> out;
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return out;
    }
    // LAME's worst case is 1.25 bytes per sample plus 7200, and the flush may need 7200 more. One
    // second, 22050 samples, gets 27562 + 14400 = 41962 bytes.
    out.resize(pcm.size() * 5 / 4 + 7200 + 7200);
    int n = lame_encode_buffer(gf, pcm.data(), nullptr, int(pcm.size()), out.data(), int(out.size()));
    // The flush appends behind the n bytes already written, so it runs only when encoding gave a
    // valid count.
    int m = n >= 0 ? lame_encode_flush(gf, out.data() + n, int(out.size()) - n) : -1;
    lame_close(gf);
    out.resize(n >= 0 && m >= 0 ? size_t(n + m) : 0);
    return out;
}
#endif

// Shifting puts the low byte first whatever the host's byte order, as WAV needs: 36 becomes 36, 0,
// 0, 0.
void put32(std::vector<unsigned char>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void put16(std::vector<unsigned char>& b, uint16_t v)
{
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

// Has no caller when LAME is built in, hence the attribute.
[[maybe_unused]] std::vector<unsigned char> wav(const std::vector<int16_t>& pcm)
{
    std::vector<unsigned char> b;
    uint32_t data = uint32_t(pcm.size() * 2);
    for (char c : std::string("RIFF")) b.push_back(static_cast<unsigned char>(c));
    // This size counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples.
    put32(b, 36 + data);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, kSampleRate);
    // Bytes per second: 22050 samples of 2 bytes make 44100.
    put32(b, kSampleRate * 2);
    put16(b, 2);
    put16(b, 16);
    for (char c : std::string("data")) b.push_back(static_cast<unsigned char>(c));
    put32(b, data);
    for (int16_t s : pcm) put16(b, uint16_t(s));
    return b;
}

}  // namespace

void writeSounds(const std::filesystem::path& dir, std::vector<std::string>& errors)
{
    std::filesystem::create_directories(dir);
    for (const std::string& name : soundFileNames()) {
        std::vector<int16_t> pcm = toPcm16(synthesise(name));
        if (pcm.empty()) {
            errors.push_back("no synthesiser for sound " + name);
            continue;
        }
#ifdef ASSETGEN_HAVE_LAME
        std::vector<unsigned char> bytes = encode(pcm);
#else
        std::vector<unsigned char> bytes = wav(pcm);
#endif
        if (bytes.empty()) {
            errors.push_back("cannot encode sound " + name);
            continue;
        }
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Also catches a file that did not open, since the write then leaves the stream failed.
        if (!out) errors.push_back("cannot write sound " + name);
    }
}
