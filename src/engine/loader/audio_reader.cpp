/*
 * Reads a list of audio sources into descriptions, keeping the file's order because audio
 * references pick a source by its index, and refuses clips that the project does not list.
 */
#include "engine/loader/audio_reader.h"

namespace kairon::loader {

std::vector<audio_desc> read_audio(const node& as, const project& p) {
    as.expect_array();
    std::vector<audio_desc> out;
    out.reserve(as.size());
    for (std::size_t i = 0; i < as.size(); ++i) {
        const node a = as.at(i);
        audio_desc d;
        if (a.is_string()) {
            d.clip = a.string();
        } else {
            a.only({"clip", "volume", "loop"});
            d.clip = a.at("clip").string();
            d.volume = a.number("volume", 1);
            d.loop = a.boolean("loop", false);
        }
        // The short form has no "clip" member to point at, so its error goes to the string itself.
        if (!p.clips.count(d.clip))
            (a.is_string() ? a : a.at("clip")).fail("unknown clip \"" + d.clip + "\"");
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace kairon::loader
