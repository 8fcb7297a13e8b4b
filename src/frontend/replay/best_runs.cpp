/*
 * Follows the player's world in step: on_scene() sets up the run and starts the witness and the
 * ghost, feed() passes on the input for the next frame, and after_frame() steps both worlds and
 * looks for the clear. The recording, the witness and the frame count have to start at the same
 * load and advance together, since a run is kept only when the witness's clear frame equals the
 * player's. Kept runs come back through best_run(), which checks the stored text before a ghost is
 * started from it.
 */
#include "frontend/replay/best_runs.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace kairon::frontend {

// Takes 1 to 64 letters, digits, '_' or '-', so neither a path separator nor a dot gets in:
// "dojo-2" gives "best-dojo-2.txt", "a/b" gives an empty string.
std::string best_run_name(const std::string& scene) {
    if (scene.empty() || scene.size() > 64) return {};
    // isalnum() is undefined for negative values, which a plain char can hold, hence the cast.
    for (const char c : scene)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return {};
    return "best-" + scene + ".txt";
}

std::optional<input_script> check_recording(std::string_view text, const std::string& where,
                                            const std::string& build, const asset_library& assets,
                                            std::string& why) {
    input_script s;
    try {
        s = parse_recording(text, where);
    } catch (const script_error& e) {
        why = e.what();
        return std::nullopt;
    }
    // A recording without a build id passes; one with a different id is refused.
    if (!s.header.build.empty() && s.header.build != build) {
        why = where + ": made with another version of the game";
        return std::nullopt;
    }
    // The scene must be one of the build order's: the name came from outside.
    if (s.header.scene.empty() || !assets.scenes.count(s.header.scene) ||
        assets.project.build_index(s.header.scene) < 0) {
        why = where + ": names no scene of this game";
        return std::nullopt;
    }
    // Compared as floats: a float 1/60 widened to double is not equal to the double 1.0 / 60.0,
    // but both narrow to the same float. A recording that gives no frame time passes.
    if (s.header.frame_time &&
        static_cast<float>(*s.header.frame_time) != static_cast<float>(1.0 / 60.0)) {
        why = where + ": recorded with another frame time than the window's 1/60 s";
        return std::nullopt;
    }
    return s;
}

best_runs::best_runs(world& player, std::string build, progress& prog, std::function<void()> save,
                     storage* runs, float frame_time, std::ostream& err)
    : m_player(player),
      m_build(std::move(build)),
      m_progress(prog),
      m_save(std::move(save)),
      m_runs(runs),
      m_dt(frame_time),
      m_err(err),
      m_witness(player.assets(), player.types()),
      m_ghost(player.assets(), player.types()) {}

void best_runs::on_scene(std::string_view name, int) {
    m_clear.reset();
    m_frames = 0;
    // A load inside a frame comes before that frame's end: the scene's first frame is the next.
    m_loaded_in_frame = m_player.clock().next_frames != m_player.clock().frames;
    m_scene = std::string(name);
    auto it = m_player.assets().scenes.find(name);
    m_timing = it != m_player.assets().scenes.end() && !it->second->campaign.empty() &&
               !best_run_name(m_scene).empty();
    // Both worlds stop before the timing test, so a scene that is not timed does not keep the last
    // scene's ghost.
    m_witness.stop();
    m_ghost.stop();
    if (!m_timing) return;

    // The moment of the load, and what the player holds into the scene: all a world started
    // alone needs to play the scene as this one will.
    const world_clock at = m_player.clock();
    // No frame has run yet, so the header carries no start moment and the witness loads the scene
    // as a new world would.
    const bool fresh = at.next_frames == 0;
    recording_header h;
    h.build = m_build;
    h.scene = m_scene;
    h.seed = 1;
    h.frame_time = m_dt;
    if (!fresh) h.start = at;
    m_recording =
        "# a best run: kairon play --replay FILE, or kairon sim --input FILE\n" + format_header(h);
    m_witness.start(m_scene, h.start);
    // Held input is stamped 0 in a fresh world, otherwise one frame after the load: a load at 10 s
    // with 1/60 s frames gives about 10.0167. It goes through feed(), so the recording and the
    // witness both get it.
    const double first = fresh ? 0.0 : at.time + static_cast<double>(m_dt);
    for (const input_event& e : held_input(m_player.input(), first)) feed(e);

    if (m_ghost_on)
        if (auto run = best_run(m_scene)) {
            m_ghost.start(m_scene, run->header.start);
            // The whole run is queued at once, while the witness gets its events as the player
            // makes them.
            for (const input_event& e : run->events) m_ghost.feed(e);
            // Without a frame count the length is 0, and the ghost is then neither stepped nor
            // shown.
            m_ghost_frames = run->header.frames.value_or(0);
        }
}

void best_runs::feed(const input_event& e) {
    if (!m_timing) return;
    m_recording += format_input_event(e) + "\n";
    m_witness.feed(e);
}

void best_runs::after_frame() {
    // The frame that contained the load is neither counted nor stepped, which keeps m_frames and
    // the witness's own count equal.
    if (m_loaded_in_frame) {
        m_loaded_in_frame = false;
        return;
    }
    // Stepped before the timing test, so the ghost runs on to its own end after the player has
    // cleared.
    if (m_ghost.started() && m_ghost.frames() < m_ghost_frames) m_ghost.frame(m_dt);
    if (!m_timing) return;
    ++m_frames;
    m_witness.frame(m_dt);
    if (!shows_cleared(m_player)) return;
    // Closes the run: the label stays up for later frames, but the time is offered once per load,
    // and feed() records nothing more.
    m_timing = false;
    clear c;
    c.scene = m_scene;
    // 1800 frames of 1/60 s give 30000 ms.
    c.ms = std::llround(static_cast<double>(m_frames) * static_cast<double>(m_dt) * 1000.0);
    c.verdict = m_progress.offer_time(m_scene, c.ms);
    if (c.verdict != progress::offer::not_better) {
        if (m_save) m_save();
        const std::string name = best_run_name(m_scene);
        // A witness that has not cleared holds an empty optional, which compares unequal to any
        // count.
        if (m_runs && m_witness.cleared_after() == m_frames) {
            std::string why;
            // A clear after 1800 frames is written with a length of 1890; the tail holds no input.
            if (m_runs->write(name, m_recording + format_frames(m_frames + k_tail_frames), why))
                c.run_kept = true;
            else
                m_err << "kairon: the best run of " << m_scene << " was not kept: " << why << '\n';
        } else if (m_runs) {
            // The old run is not the best any more; one that would replay differently from
            // how it was played is not kept in its place.
            std::string why;
            m_runs->remove(name, why);
            m_err << "kairon: the best run of " << m_scene
                  << " is not kept as a replay: alone, it plays differently\n";
        }
    }
    m_clear = c;
}

const lockstep_world* best_runs::ghost() const {
    // Its run over (or its world gone on to another scene), the ghost is not shown.
    if (!m_ghost_on || !m_ghost.started() || m_ghost.left_scene() ||
        m_ghost.frames() >= m_ghost_frames || !m_ghost.fighter())
        return nullptr;
    return &m_ghost;
}

std::optional<input_script> best_runs::best_run(const std::string& scene) const {
    const std::string name = best_run_name(scene);
    // A stored run counts only while the progress has a time for the scene.
    if (!m_runs || name.empty() || !m_progress.best.count(scene)) return std::nullopt;
    std::string why;
    const auto text = m_runs->read(name, why);
    if (!text) {
        if (!why.empty()) m_err << "kairon: " << m_runs->where(name) << ": " << why << '\n';
        return std::nullopt;
    }
    auto run = check_recording(*text, m_runs->where(name), m_build, m_player.assets(), why);
    if (!run) {
        m_err << "kairon: " << why << "; no ghost or replay of that run\n";
        return std::nullopt;
    }
    // A run stored under this scene's name but made in another scene is not used.
    if (run->header.scene != scene) return std::nullopt;
    return run;
}

// Tells only that the store returns some text. The build and scene checks are in best_run(), which
// can still give nullopt.
bool best_runs::has_best_run(const std::string& scene) const {
    const std::string name = best_run_name(scene);
    if (!m_runs || name.empty() || !m_progress.best.count(scene)) return false;
    std::string why;
    return m_runs->read(name, why).has_value();
}

}  // namespace kairon::frontend
