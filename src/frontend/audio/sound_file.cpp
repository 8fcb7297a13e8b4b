/*
 * Turns the bytes of an Ogg Vorbis file into mono floats within -1..1, refusing anything damaged
 * or too long. The checks run from cheap to costly: file size, page checksums, the stream's stated
 * format and length, then a full decode whose sample count must match. Only after all of them is
 * the output filled, so a failure leaves it empty and a reason in why.
 */
#include "frontend/audio/sound_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The decoder's implementation lives in this file alone; the pull API on memory is all we use.
// Our own names for stb_vorbis's functions: libxmp carries a copy of the same decoder, and
// where both are linked statically (the browser, the phone) the two would collide.
#define stb_vorbis_close kairon_stb_vorbis_close
// These must come before the include, so that the decoder's definitions and the calls below are
// renamed alike.
#define stb_vorbis_decode_filename kairon_stb_vorbis_decode_filename
#define stb_vorbis_decode_frame_pushdata kairon_stb_vorbis_decode_frame_pushdata
#define stb_vorbis_decode_memory kairon_stb_vorbis_decode_memory
#define stb_vorbis_flush_pushdata kairon_stb_vorbis_flush_pushdata
#define stb_vorbis_get_comment kairon_stb_vorbis_get_comment
#define stb_vorbis_get_error kairon_stb_vorbis_get_error
#define stb_vorbis_get_file_offset kairon_stb_vorbis_get_file_offset
#define stb_vorbis_get_frame_float kairon_stb_vorbis_get_frame_float
#define stb_vorbis_get_frame_short kairon_stb_vorbis_get_frame_short
#define stb_vorbis_get_frame_short_interleaved kairon_stb_vorbis_get_frame_short_interleaved
#define stb_vorbis_get_info kairon_stb_vorbis_get_info
#define stb_vorbis_get_sample_offset kairon_stb_vorbis_get_sample_offset
#define stb_vorbis_get_samples_float kairon_stb_vorbis_get_samples_float
#define stb_vorbis_get_samples_float_interleaved kairon_stb_vorbis_get_samples_float_interleaved
#define stb_vorbis_get_samples_short kairon_stb_vorbis_get_samples_short
#define stb_vorbis_get_samples_short_interleaved kairon_stb_vorbis_get_samples_short_interleaved
#define stb_vorbis_open_file kairon_stb_vorbis_open_file
#define stb_vorbis_open_file_section kairon_stb_vorbis_open_file_section
#define stb_vorbis_open_filename kairon_stb_vorbis_open_filename
#define stb_vorbis_open_memory kairon_stb_vorbis_open_memory
#define stb_vorbis_open_pushdata kairon_stb_vorbis_open_pushdata
#define stb_vorbis_seek kairon_stb_vorbis_seek
#define stb_vorbis_seek_frame kairon_stb_vorbis_seek_frame
#define stb_vorbis_seek_start kairon_stb_vorbis_seek_start
#define stb_vorbis_stream_length_in_samples kairon_stb_vorbis_stream_length_in_samples
#define stb_vorbis_stream_length_in_seconds kairon_stb_vorbis_stream_length_in_seconds
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_INTEGER_CONVERSION
#include <stb/stb_vorbis.h>

namespace kairon::frontend {
namespace {

// Ogg's page checksum: CRC-32, polynomial 0x04c11db7, most significant bit first.
std::uint32_t ogg_crc(const unsigned char* p, std::size_t n) {
    // Ogg starts from 0 and does not invert the result, so the common zlib CRC-32 gives other
    // values and cannot stand in for this.
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= static_cast<std::uint32_t>(p[i]) << 24;
        for (int b = 0; b < 8; ++b) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// The file is whole Ogg pages end to end, each with its checksum right. The decoder does not
// look at the checksums, so a damaged byte would otherwise play as noise.
bool pages_intact(std::string_view bytes) {
    // Read as unsigned, so that a length byte of 200 adds 200 and not a negative number.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = 0;
    while (at < bytes.size()) {
        // 27 bytes is the fixed part of a page header. The room left is found by subtraction,
        // which cannot wrap because at never passes the size. Empty input skips the loop and
        // counts as intact, leaving the decoder to judge it.
        if (bytes.size() - at < 27 || bytes.compare(at, 4, "OggS") != 0) return false;
        const std::size_t segments = p[at + 26];
        if (bytes.size() - at < 27 + segments) return false;
        std::size_t body = 0;
        // The body length is the sum of the segment table: two segments of 255 and 10 give 265,
        // and a page of 27 + 2 + 265 = 294 bytes.
        for (std::size_t i = 0; i < segments; ++i) body += p[at + 27 + i];
        const std::size_t size = 27 + segments + body;
        if (bytes.size() - at < size) return false;
        std::string page(bytes.substr(at, size));
        // The checksum is stored low byte first, whatever the machine's own byte order.
        const std::uint32_t stored = static_cast<std::uint32_t>(p[at + 22]) |
                                     static_cast<std::uint32_t>(p[at + 23]) << 8 |
                                     static_cast<std::uint32_t>(p[at + 24]) << 16 |
                                     static_cast<std::uint32_t>(p[at + 25]) << 24;
        // Ogg computes the checksum with its own four bytes set to zero, so they are cleared in a
        // copy; the caller's bytes stay as they are.
        page.replace(22, 4, 4, '\0');
        if (ogg_crc(reinterpret_cast<const unsigned char*>(page.data()), page.size()) != stored)
            return false;
        // The next page must begin exactly here, so stray bytes between pages or after the last
        // one fail the test.
        at += size;
    }
    return true;
}

}  // namespace

bool decode_vorbis(std::string_view bytes, int sample_rate, std::vector<float>& out,
                   std::string& why) {
    // Cleared first, so that a caller reusing a vector never keeps an earlier sound after a
    // failure.
    out.clear();
    // This limit also keeps the size within int for the decoder call below.
    if (bytes.size() > k_max_sound_bytes) {
        why = "larger than a sound can be";
        return false;
    }
    if (!pages_intact(bytes)) {
        why = "damaged: not whole Ogg pages with their checksums";
        return false;
    }
    int error = 0;
    // The decoder reads straight from the caller's memory, which must stay in place until the
    // close.
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) {
        why = "not an Ogg Vorbis file the decoder can read (error " + std::to_string(error) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    // Counted per channel, so a stereo second at 48000 Hz is 48000 and not 96000. The ten-second
    // limit at that rate is 480000.
    const unsigned length = stb_vorbis_stream_length_in_samples(v);
    if (info.channels < 1 || info.sample_rate < 8000 || info.sample_rate > 192000 || length == 0 ||
        length > k_max_sound_seconds * info.sample_rate) {
        stb_vorbis_close(v);
        why = length == 0 ? "no samples" : "not a sound of 0..10 seconds at 8..192 kHz";
        return false;
    }

    std::vector<float> mono;
    mono.reserve(length);
    // Room for 4096 samples of every channel: 8192 floats in stereo. The call takes the count of
    // floats but returns samples per channel, and 0 at the end.
    std::vector<float> block(4096 * static_cast<std::size_t>(info.channels));
    const int channels = info.channels;
    for (;;) {
        const int n = stb_vorbis_get_samples_float_interleaved(v, channels, block.data(),
                                                               static_cast<int>(block.size()));
        if (n <= 0) break;
        // Stopping at length keeps a stream that decodes to more than it stated from growing past
        // the reserved space.
        for (int i = 0; i < n && mono.size() < length; ++i) {
            float s = 0;
            for (int c = 0; c < channels; ++c)
                s += block[static_cast<std::size_t>(i) * static_cast<std::size_t>(channels) +
                           static_cast<std::size_t>(c)];
            // The average, not the sum, keeps two loud channels from doubling the level.
            mono.push_back(s / static_cast<float>(channels));
        }
    }
    stb_vorbis_close(v);
    // A stream cut short decodes to fewer samples than its header promised: it is damaged.
    if (mono.size() < length) {
        why = "damaged: " + std::to_string(mono.size()) + " of " + std::to_string(length) +
              " samples decode";
        return false;
    }

    if (static_cast<int>(info.sample_rate) == sample_rate) {
        out = std::move(mono);
    } else {  // linear resampling: the effects are made at the mixer's rate; this is a fallback
        // Step is how far to move in the source for each output sample. From 24000 to 48000 Hz it
        // is 0.5, so 1000 samples become 2000, and output 3 reads position 1.5, halfway between
        // samples 1 and 2.
        const double step = static_cast<double>(info.sample_rate) / sample_rate;
        const auto count = static_cast<std::size_t>(std::floor(mono.size() / step));
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const double at = static_cast<double>(i) * step;
            const auto j = static_cast<std::size_t>(at);
            const double f = at - static_cast<double>(j);
            // The last sample has no neighbour, so it is blended toward silence.
            const float b = j + 1 < mono.size() ? mono[j + 1] : 0.0f;
            out[i] = static_cast<float>(mono[j] * (1 - f) + b * f);
        }
    }
    // Decoded peaks can pass full scale, so both paths end in this clamp; a value that is not
    // finite becomes silence.
    for (float& s : out) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return true;
}

}  // namespace kairon::frontend
