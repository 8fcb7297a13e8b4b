/*
 * Each loaded module gets a libxmp context of its own, with its player already started, so that
 * changing tracks later needs no loading. The engine thread leaves its wishes in atomics: a track
 * index, a volume, a pause flag and a counted stinger. Each call of render reads them once at its
 * start and moves the fade and the gain toward them sample by sample. The track list itself has no
 * lock, so all adding must be finished before render first runs.
 */
#include "frontend/audio/music.h"

#include <xmp.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kairon::frontend {
namespace {

// m_buffer has exactly this many samples, so render must never ask libxmp for more than this in
// one go.
constexpr int k_chunk = 4096;  // samples rendered per libxmp call

xmp_context ctx_of(void* p) {
    return static_cast<xmp_context>(p);
}

}  // namespace

music_player::music_player(int sample_rate) : m_rate(sample_rate), m_buffer(k_chunk) {}

music_player::~music_player() {
    // Every entry passed all the steps of add, so each needs all three undone, in reverse order.
    // Rendering must have stopped by now, as render plays from these contexts.
    for (track& t : m_tracks) {
        xmp_end_player(ctx_of(t.ctx));
        xmp_release_module(ctx_of(t.ctx));
        xmp_free_context(ctx_of(t.ctx));
    }
}

bool music_player::add(const std::string& name, const std::vector<char>& bytes, std::string& why) {
    xmp_context c = xmp_create_context();
    if (!c) {
        why = "libxmp has no memory";
        return false;
    }
    // No module is held after a failed load, so only the context is freed; the later failures
    // release the module first.
    if (xmp_load_module_from_memory(c, bytes.data(), static_cast<long>(bytes.size())) != 0) {
        why = "not a module libxmp can play";
        xmp_free_context(c);
        return false;
    }
    // libxmp keeps a sample that the file ends before, with its length and no data, and its
    // mixer then writes through the missing data: a file cut short is refused here.
    xmp_module_info info;
    xmp_get_module_info(c, &info);
    for (int i = 0; i < info.mod->smp; ++i)
        if (info.mod->xxs[i].len > 0 && !info.mod->xxs[i].data) {
            why = "the file ends before the data of sample " + std::to_string(i + 1);
            xmp_release_module(c);
            xmp_free_context(c);
            return false;
        }
    // Mono with no other flag means signed 16-bit samples. The byte count and the division by
    // 32768 in render both depend on that.
    if (xmp_start_player(c, m_rate, XMP_FORMAT_MONO) != 0) {
        why = "libxmp cannot play it at " + std::to_string(m_rate) + " Hz";
        xmp_release_module(c);
        xmp_free_context(c);
        return false;
    }
    // libxmp takes this setting on a running player, so it has to follow xmp_start_player.
    xmp_set_player(c, XMP_PLAYER_INTERP, XMP_INTERP_SPLINE);
    // From here the destructor owns the context. A repeated name is stored too, but index_of finds
    // the first.
    m_tracks.push_back({name, c});
    return true;
}

std::vector<std::string> music_player::add_folder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> problems;
    std::error_code ec;
    // A missing folder is no problem to report: the game just has no tracks from it.
    if (!fs::is_directory(folder, ec)) return problems;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".mod") files.push_back(e.path());
    // Directory order is unspecified; sorting gives the same indices and the same order of problem
    // lines on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        // The one reader every asset goes through: regular files only, never blocking.
        const plain_file file = read_plain(f.string(), k_max_music_bytes);
        std::string why = file.status == plain_file::outcome::missing ? "no such file" : file.why;
        const std::vector<char> bytes(file.bytes.begin(), file.bytes.end());
        // An empty why means the read succeeded; add fills it in if it then refuses the bytes.
        if (why.empty() && add(f.stem().string(), bytes, why)) continue;
        problems.push_back(f.string() + ": " + why);
    }
    return problems;
}

std::vector<std::string> music_player::add_named(const asset_source& source,
                                                 const std::vector<std::string>& names) {
    std::vector<std::string> problems;
    for (const std::string& name : names) {
        const std::string file = "music/" + name + ".mod";
        std::string why;
        std::vector<char> bytes;
        try {
            const auto text = source.try_read(file);  // at most k_max_music_bytes
            if (!text)
                why = "no such file";
            else
                bytes.assign(text->begin(), text->end());
        } catch (const std::exception& e) {
            // The exception's own text is reported as it stands, without the path put before the
            // other reasons, and the remaining names are still tried.
            problems.push_back(e.what());
            continue;
        }
        if (why.empty() && add(name, bytes, why)) continue;
        problems.push_back(source.where(file) + ": " + why);
    }
    return problems;
}

int music_player::index_of(std::string_view name) const {
    for (std::size_t i = 0; i < m_tracks.size(); ++i)
        if (m_tracks[i].name == name) return static_cast<int>(i);
    return -1;
}

void music_player::play(std::string_view name) {
    // Only an index crosses threads, and the list it points into no longer changes, so relaxed
    // order is enough. Asking for the old track again during its fade-out makes the fade climb
    // back from where it was, without a restart.
    m_wanted.store(index_of(name), std::memory_order_relaxed);
}

void music_player::duck_for(float seconds) {
    // The length is stored before the counter is raised with release order, so when render sees
    // the new count it also sees this length. NaN and infinity become 0, which means no dip.
    m_stinger_seconds.store(std::isfinite(seconds) ? std::clamp(seconds, 0.0f, 10.0f) : 0.0f,
                            std::memory_order_relaxed);
    m_stinger.fetch_add(1, std::memory_order_release);
}

int music_player::loops() const {
    if (m_current < 0) return 0;
    xmp_frame_info fi;
    xmp_get_frame_info(ctx_of(m_tracks[static_cast<std::size_t>(m_current)].ctx), &fi);
    return fi.loop_count;
}

int music_player::loop_milliseconds() const {
    if (m_current < 0) return 0;
    xmp_frame_info fi;
    xmp_get_frame_info(ctx_of(m_tracks[static_cast<std::size_t>(m_current)].ctx), &fi);
    return fi.total_time;
}

void music_player::render(float* out, int frames) {
    const int wanted = m_wanted.load(std::memory_order_relaxed);
    // At 48000 Hz a full fade takes 0.4 * 48000 = 19200 samples, so each moves it by 1/19200.
    const float fade_step = 1.0f / (k_fade_seconds * static_cast<float>(m_rate));
    const unsigned stinger = m_stinger.load(std::memory_order_acquire);
    // A counter, unlike a flag, shows a second stinger of the same length. A new one replaces what
    // is left of the old dip and does not add to it: 0.5 s at 48000 Hz sets 24000 samples.
    if (stinger != m_stinger_seen) {
        m_stinger_seen = stinger;
        m_stinger_left = std::lround(m_stinger_seconds.load(std::memory_order_relaxed) *
                                     static_cast<float>(m_rate));
    }
    // The dip is held for whole buffers (about 11 ms each): the gain's own ramp smooths it.
    const bool under_stinger = m_stinger_left > 0;
    // Counted down after under_stinger is taken, so a dip with 100 samples left still covers this
    // whole buffer.
    m_stinger_left = std::max(0L, m_stinger_left - frames);
    // The factors multiply: at the default volume 1.4 * 0.6 = 0.84, paused 0.252, and paused under
    // a stinger 0.063.
    const float target_gain = k_level * m_volume.load(std::memory_order_relaxed) *
                              (m_ducked.load(std::memory_order_relaxed) ? k_duck : 1.0f) *
                              (under_stinger ? k_stinger_duck : 1.0f);
    // A change of 1.0 takes 0.15 s, so smaller changes finish sooner.
    const float gain_step = 1.0f / (0.15f * static_cast<float>(m_rate));

    int done = 0;
    while (done < frames) {
        // The old track has faded out: start the new one from its top.
        if (wanted != m_current && m_fade <= 0) {
            // With nothing playing the fade is already 0, so a first track starts at once.
            // Restarting matters because a context keeps its position from the last time it was
            // heard.
            m_current = wanted;
            m_fade = 0;
            if (m_current >= 0)
                xmp_restart_module(ctx_of(m_tracks[static_cast<std::size_t>(m_current)].ctx));
        }
        int n = std::min(frames - done, k_chunk);
        // While leaving, the block is cut to the samples the fade still needs, plus one for
        // rounding: a fade of 0.1 at 48000 Hz gives about 1921.
        const bool leaving = wanted != m_current;
        // A fade-out ends within this call, so the next track starts the moment it is silent.
        if (leaving) n = std::min(n, static_cast<int>(std::ceil(m_fade / fade_step)) + 1);
        // Silence adds nothing to out. The gain jumps to its target so that the next track comes
        // in by its fade alone.
        if (m_current < 0) {
            m_gain = target_gain;
            return;
        }
        // The size is in bytes, two a sample; the final 0 turns off libxmp's loop limit, so the
        // track repeats without end.
        xmp_play_buffer(ctx_of(m_tracks[static_cast<std::size_t>(m_current)].ctx), m_buffer.data(),
                        n * 2, 0);
        for (int i = 0; i < n; ++i) {
            m_fade =
                leaving ? std::max(0.0f, m_fade - fade_step) : std::min(1.0f, m_fade + fade_step);
            // The clamp limits the step either way and lands on the target without overshooting.
            m_gain += std::clamp(target_gain - m_gain, -gain_step, gain_step);
            // Added, not assigned, because out may already hold other sound.
            out[done + i] += static_cast<float>(m_buffer[static_cast<std::size_t>(i)]) / 32768.0f *
                             m_gain * m_fade;
        }
        done += n;
    }
}

}  // namespace kairon::frontend
