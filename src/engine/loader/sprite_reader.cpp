/*
 * Reads an entity's sprite, drawn either from a sheet or as a plain shape, and checks it against
 * the entity's animator. read_sprite reads the base look and hands a sheet over to read_sheet,
 * while the states of a shape sprite go through read_look, which lays each over the base. The
 * owner's animator must already be read, because state names and sheet tags are compared with it.
 */
#include "engine/loader/sprite_reader.h"

#include "engine/loader/values.h"

namespace kairon::loader {

namespace {

sprite_shape read_shape(const node& n) {
    const std::string s = n.string();
    if (s == "box") return sprite_shape::box;
    if (s == "circle") return sprite_shape::circle;
    if (s == "capsule") return sprite_shape::capsule;
    if (s == "diamond") return sprite_shape::diamond;
    // fail throws, so no path leaves this function without a value.
    n.fail("unknown shape \"" + s + "\" (box, circle, capsule, diamond)");
}

// Starts from a copy of the base, so a state lists only what differs: one that gives just a colour
// keeps the base's shape, size, offset and outline.
sprite_look read_look(const node& n, const sprite_look& base) {
    n.only({"shape", "size", "offset", "colour", "outline"});
    sprite_look l = base;
    if (n.has("shape")) l.shape = read_shape(n.at("shape"));
    if (n.has("size")) l.size = read_vec2(n.at("size"));
    if (n.has("offset")) l.offset = read_vec2(n.at("offset"));
    if (n.has("colour")) l.fill = read_colour(n.at("colour"));
    if (n.has("outline")) l.outline = read_colour(n.at("outline"));
    return l;
}

void read_sheet(const node& s, const entity_desc& owner, sprite_desc& d,
                const sheet_lookup& sheets) {
    const node sn = s.at("sheet");
    // The lookup reports an unknown sheet by throwing, so the pointer can be followed at once.
    d.sheet = sheets(sn.string(), sn);
    const sprite_sheet& sheet = *d.sheet;
    if (s.has("tile")) {
        const node t = s.at("tile");
        d.tile = t.number();
        if (!(d.tile >= 0.05f)) t.fail("a tile is at least 0.05 units wide");
        if (s.has("depth")) {
            const node dn = s.at("depth");
            d.depth = dn.number();
            if (!(d.depth >= 0 && d.depth <= 100)) dn.fail("a depth is 0 to 100 units");
        }
        // A tiled sprite is put together from these six tags. It returns before the animator
        // checks, so its tags need not match any animation states.
        for (const char* needed : {"top_left", "top", "top_right", "left", "fill", "right"})
            if (!sheet.tag(needed))
                sn.fail(sheet.name + " has no tag \"" + needed +
                        "\" (a tiled sprite needs top_left, top, top_right, left, fill, right)");
        return;
    }
    // The match goes both ways. With states idle and run, a sheet without "run" fails, and so does
    // one with an extra tag "jump".
    if (owner.animator) {
        for (const auto& st : owner.animator->states)
            if (!sheet.tag(st.name))
                sn.fail(sheet.name + " has no tag \"" + st.name +
                        "\" for the animation state of that name");
        for (const auto& tag : sheet.tags)
            if (!owner.animator->find(tag.name))
                sn.fail("tag \"" + tag.name + "\" of " + sheet.name +
                        " is no animation state of this entity");
    } else if (!sheet.default_tag()) {
        sn.fail(sheet.name + " has tags but no \"default\" one for an entity without an animator");
    }
}

}  // namespace

sprite_desc read_sprite(const node& s, const entity_desc& owner, const sheet_lookup& sheets) {
    s.only(
        {"sheet", "tile", "depth", "shape", "size", "offset", "colour", "outline", "z", "states"});
    // Checked up front because read_sheet looks at the depth only beside a tile and would
    // otherwise pass over it silently.
    if (s.has("depth") && !s.has("tile")) s.at("depth").fail("only a tiled sprite has a depth");
    sprite_desc d;
    // Read key by key here, as read_look would refuse the sprite's other keys, such as "z" and
    // "sheet".
    sprite_look base;
    if (s.has("shape")) base.shape = read_shape(s.at("shape"));
    if (s.has("size")) base.size = read_vec2(s.at("size"));
    if (s.has("offset")) base.offset = read_vec2(s.at("offset"));
    if (s.has("colour")) base.fill = read_colour(s.at("colour"));
    if (s.has("outline")) base.outline = read_colour(s.at("outline"));
    d.look = base;
    d.z = s.int32("z", 0);
    if (s.has("sheet"))
        read_sheet(s, owner, d, sheets);
    else if (s.has("tile"))
        s.at("tile").fail("only a sprite drawn from a sheet is tiled");
    if (s.has("states")) {
        if (d.sheet) s.at("states").fail("a sheet sprite's states are its sheet's tags");
        const node st = s.at("states");
        st.expect_object();
        for (const auto& [key, look] : st.members()) {
            // Without an animator no state can match, so any entry under "states" is an error.
            if (!owner.animator || !owner.animator->find(key))
                look.fail("no animation state \"" + std::string(key) + "\" on this entity");
            // States that are not listed get no entry in d.states.
            d.states[std::string(key)] = read_look(look, base);
        }
    }
    return d;
}

}  // namespace kairon::loader
