// Writes the dialer's twelve key tones as WAVE files into the folder given: PCM, mono,
// 16-bit, 11025 samples per second, each the sum of one low and one high DTMF frequency.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int SampleRate = 11025;
// Each of the two sines peaks at half of this, so their sum stays just inside full scale.
constexpr double PeakLevel = 32600.0;

struct Tone
{
    const char *name;
    double low;
    double high;
    int samples;
};

constexpr Tone Tones[] = {
    {"T1", 697, 1209, 881}, {"T2", 697, 1336, 881},    {"T3", 697, 1477, 881},
    {"T4", 770, 1209, 661}, {"T5", 770, 1336, 661},    {"T6", 770, 1477, 881},
    {"T7", 852, 1209, 881}, {"T8", 852, 1336, 881},    {"T9", 852, 1477, 881},
    {"T0", 941, 1336, 881}, {"TSTAR", 941, 1209, 881}, {"TPOUND", 941, 1477, 881},
};

void put16(std::string &out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void put32(std::string &out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

std::string wave(const Tone &tone)
{
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(tone.samples) * 2;
    std::string out = "RIFF";
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, SampleRate);
    put32(out, SampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (int n = 0; n < tone.samples; ++n) {
        const double t = static_cast<double>(n) / SampleRate;
        const double v = PeakLevel / 2 *
                         (std::sin(2 * std::numbers::pi * tone.low * t) +
                          std::sin(2 * std::numbers::pi * tone.high * t));
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v))));
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tonegen <folder>\n");
        return 2;
    }
    for (const Tone &tone : Tones) {
        const std::string path = std::string(argv[1]) + "/" + tone.name + ".wav";
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << wave(tone);
        if (!file) {
            std::fprintf(stderr, "tonegen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
