// The ten chasing bosses, one per super-campaign scene in build order. Each is its own
// behaviour type over chasing_boss and sets only its starting speed (units per second) and
// health; scene data may change the speed, never the health.
#pragma once

#include "flow/family.h"
#include "super/chasing_boss.h"

namespace kairon::super {

class tarsk : public chasing_boss {
public:
    static constexpr const char* type_name = "tarsk";
    tarsk() : chasing_boss(0, 800) {}
    static void describe(type_builder<tarsk>& t) { describe_family(t); }
};

class ferroblack : public chasing_boss {
public:
    static constexpr const char* type_name = "ferroblack";
    ferroblack() : chasing_boss(0, 840) {}
    static void describe(type_builder<ferroblack>& t) { describe_family(t); }
};

class pelvor : public chasing_boss {
public:
    static constexpr const char* type_name = "pelvor";
    pelvor() : chasing_boss(12, 880) {}
    static void describe(type_builder<pelvor>& t) { describe_family(t); }
};

class goldenmordak : public chasing_boss {
public:
    static constexpr const char* type_name = "goldenmordak";
    goldenmordak() : chasing_boss(0, 920) {}
    static void describe(type_builder<goldenmordak>& t) { describe_family(t); }
};

class drevan : public chasing_boss {
public:
    static constexpr const char* type_name = "drevan";
    drevan() : chasing_boss(12, 960) {}
    static void describe(type_builder<drevan>& t) { describe_family(t); }
};

class ulrik : public chasing_boss {
public:
    static constexpr const char* type_name = "ulrik";
    ulrik() : chasing_boss(0, 1000) {}
    static void describe(type_builder<ulrik>& t) { describe_family(t); }
};

class ulrikfull : public chasing_boss {
public:
    static constexpr const char* type_name = "ulrikfull";
    ulrikfull() : chasing_boss(14, 1040) {}
    static void describe(type_builder<ulrikfull>& t) { describe_family(t); }
};

class gundarnormal : public chasing_boss {
public:
    static constexpr const char* type_name = "gundarnormal";
    gundarnormal() : chasing_boss(12, 1080) {}
    static void describe(type_builder<gundarnormal>& t) { describe_family(t); }
};

class gundarblaze : public chasing_boss {
public:
    static constexpr const char* type_name = "gundarblaze";
    gundarblaze() : chasing_boss(12, 1120) {}
    static void describe(type_builder<gundarblaze>& t) { describe_family(t); }
};

class gundar : public chasing_boss {
public:
    static constexpr const char* type_name = "gundar";
    gundar() : chasing_boss(12, 1140) {}
    static void describe(type_builder<gundar>& t) { describe_family(t); }
};

// The ten, in the order an energy ball hands its damage round when an entity carries more
// than one (the catalogue lists them in this order too).
using every_boss = flow::type_list<ferroblack, ulrik, goldenmordak, tarsk, drevan, gundarblaze,
                                   gundar, ulrikfull, pelvor, gundarnormal>;

}  // namespace kairon::super
