/*
 * Each check feeds raw bytes to one reader in memory and returns the first rule it finds broken,
 * or an empty string. Settings and progress take the same path: fill a memory_storage, load, check
 * the warning text, check the values kept, then format, parse and compare. Sheets and music may
 * instead be refused with an error line; when they are accepted, their frames or samples are
 * probed. The progress check reads its scenes from one asset library that stays loaded between
 * calls.
 */
#include "fuzz/frontend_checks.h"

#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/asset_source.h"
#include "engine/json_reader.h"
#include "engine/scene_loader.h"
#include "engine/sprite_sheet.h"
#include "frontend/audio/music.h"
#include "frontend/platform/settings.h"
#include "fuzz/checks.h"
#include "game/catalogue.h"

namespace kairon::fuzz {
namespace {

using frontend::memory_storage;

// The warnings a load gave: none, or one clear line starting with `prefix`.
std::string at_most_one_line(const std::string& warned, const std::string& prefix) {
    if (warned.empty()) return {};
    // The first newline must also be the last character: "a\n" passes, while "a" and "a\nb\n"
    // fail. The empty case has to return before this, since back() needs a character.
    if (warned.back() != '\n' || warned.find('\n') != warned.size() - 1)
        return "the warning is not one line: " + warned.substr(0, 300);
    // The newline comes off first because one_clear_line refuses control characters.
    return one_clear_line(warned.substr(0, warned.size() - 1), prefix);
}

const asset_library& project() {
    // Loaded on the first call and kept for the life of the process, so later inputs don't pay for
    // reading the assets again.
    static const std::unique_ptr<asset_library> lib =
        load_assets(KAIRON_SOURCE_ASSETS, game::game_catalogue());
    return *lib;
}

// The fuzzed sheet, and its PNG under whatever name the sheet gives it.
class sheet_source final : public asset_source {
public:
    std::string sheet, png;
    std::optional<std::string> try_read(const std::string& name) const override {
        if (name == "sprites/s.json") return sheet;
        // The size test comes first because size() - 4 would wrap round for a shorter name. It
        // also means a bare ".png" finds nothing.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) return png;
        return std::nullopt;
    }
    std::string where(const std::string& name) const override { return name; }
};

// The start of a PNG: its signature and a header chunk giving its size.
std::string png_header(std::uint32_t w, std::uint32_t h) {
    // The explicit length of 16 is needed because the text holds NUL bytes, where a plain C string
    // would end.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Both sizes go out with the most significant byte first, as PNG requires: 256 becomes the
    // bytes 0, 0, 1, 0.
    for (std::uint32_t v : {w, h})
        for (int i = 0; i < 4; ++i) png += static_cast<char>(v >> (24 - 8 * i));
    png += std::string("\x08\x06\0\0\0", 5);
    // Four zero bytes fill the place of the chunk's CRC, which is not computed.
    return png + std::string(4, '\0');
}

}  // namespace

std::string check_settings(std::string_view data) {
    memory_storage store;
    store.files[frontend::k_settings_file] = std::string(data);
    std::ostringstream warned;
    const frontend::settings s = frontend::load_settings(store, warned);
    if (std::string bad = at_most_one_line(warned.str(), "kairon: settings.json: "); !bad.empty())
        return bad;
    // Written as negated range tests so that NaN, which fails every comparison, is caught along
    // with values below 0 or above 1.
    if (!(s.music_volume >= 0 && s.music_volume <= 1) ||
        !(s.effects_volume >= 0 && s.effects_volume <= 1))
        return "a volume outside 0..1 was kept";
    std::string problem;
    const frontend::settings again =
        frontend::parse_settings(frontend::format_settings(s), problem);
    if (!problem.empty()) return "the settings written out read back with: " + problem;
    // Compares the values as loaded, not the input's text, so an input that was partly replaced by
    // defaults can still pass.
    if (!(again == s)) return "the settings written out read back as other settings";
    return {};
}

std::string check_progress(std::string_view data) {
    const asset_library& lib = project();
    memory_storage store;
    store.files[frontend::k_progress_file] = std::string(data);
    std::ostringstream warned;
    const frontend::progress p = frontend::load_progress(store, lib, warned);
    if (std::string bad = at_most_one_line(warned.str(), "kairon: progress.json: "); !bad.empty())
        return bad;
    for (const auto& [campaign, scenes] : p.reached)
        for (const std::string& scene : scenes) {
            // The lookup must succeed before the campaign is compared, so an unknown scene and a
            // scene filed under the wrong campaign give the same answer.
            auto it = lib.scenes.find(scene);
            if (it == lib.scenes.end() || it->second->campaign != campaign)
                return "kept \"" + scene.substr(0, 100) + "\", not a scene of its campaign";
        }
    // An empty last campaign is allowed; a named one must be a key of reached.
    if (!p.last.empty() && !p.reached.count(p.last)) return "the last campaign was never reached";
    std::string problem;
    const frontend::progress again =
        frontend::parse_progress(frontend::format_progress(p), lib, problem);
    if (!problem.empty()) return "the progress written out reads back with: " + problem;
    if (!(again == p)) return "the progress written out reads back as other progress";
    return {};
}

std::string check_sprite_sheet(std::string_view data) {
    sheet_source source;
    // Only the first NUL splits the input, and later ones belong to the PNG. Without one, substr
    // takes everything up to the end as the sheet.
    const std::size_t nul = data.find('\0');
    source.sheet = std::string(data.substr(0, nul));
    source.png =
        nul == std::string_view::npos ? png_header(256, 256) : std::string(data.substr(nul + 1));
    sprite_sheet s;
    try {
        const json_document j = parse_json(source.sheet, "sprites/s.json");
        s = parse_sprite_sheet(j, "sprites/s.json", "sprites/s.json", source);
    } catch (const load_error& e) {
        return one_clear_line(e.what(), "sprites/s.json:");
    } catch (const std::exception& e) {
        // Only load_error counts as a refusal, so any other standard exception is reported as a
        // fault.
        return std::string("not a load_error: ") + e.what();
    }
    if (!sheet_image_problem(s.width, s.height).empty()) return "a sheet past the budget loaded";
    // The sums are made in 64 bits because x + w could overflow an int: 2147483647 + 1 must
    // compare as too large, not wrap to a negative number.
    for (const sheet_frame& f : s.frames)
        if (f.x < 0 || f.y < 0 || f.w <= 0 || f.h <= 0 || std::int64_t{f.x} + f.w > s.width ||
            std::int64_t{f.y} + f.h > s.height)
            return "a frame outside the image loaded";
    // The default tag, when the sheet has one, is probed along with the named tags.
    std::vector<sheet_tag> tags = s.tags;
    if (auto d = s.default_tag()) tags.push_back(*d);
    // The times run from the very start to far past any ordinary clip, with and without looping,
    // to exercise both the wrap and the hold at the end. Both from and to are valid frames.
    for (const sheet_tag& t : tags)
        for (double at : {0.0, 0.05, 0.3, 1.7, 60.0, 1e9})
            for (bool loop : {false, true}) {
                const int f = frame_at(s, t, at, loop);
                if (f < t.from || f > t.to)
                    return "tag \"" + t.name.substr(0, 60) + "\" played another frame";
            }
    return {};
}

std::string check_music(std::string_view data) {
    frontend::music_player m(22050);
    std::string why;
    // The prefix is added here, so what is really tested is that the reason is printable, on one
    // line and short enough.
    if (!m.add("t", std::vector<char>(data.begin(), data.end()), why))
        return one_clear_line("music/t.mod: " + why, "music/t.mod: ");
    m.play("t");
    std::vector<float> out(2048);
    for (int i = 0; i < 8; ++i) {
        // Cleared before each of the eight blocks, so no block starts with the samples of the one
        // before.
        std::fill(out.begin(), out.end(), 0.0f);
        m.render(out.data(), static_cast<int>(out.size()));
        for (float v : out)
            if (!std::isfinite(v)) return "the track played a sample that is not a number";
    }
    return {};
}

}  // namespace kairon::fuzz
