// The balance report: the bot plays each scene a number of times with different seeds, on
// all cores (one run per thread at a time, each in its own world), and the runs of a scene are
// summed up: wins, the median time to clear and health left over the wins, deaths by cause,
// and runs that reached the time limit. Seeds are 1..runs for every scene, so a report does
// not depend on how many threads made it.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bot/match.h"

namespace kairon::bot {

struct scene_report {
    std::string scene;
    int runs = 0;
    int wins = 0;
    int deaths = 0;
    int timeouts = 0;
    bool playable = true;                 // the scene holds a fighter
    std::optional<double> median_clear;   // seconds, over the wins
    std::optional<double> median_health;  // the fighter's health left, over the wins
    std::optional<double> health_max;     // the fighter's full bar
    std::map<std::string, int> causes;    // deaths by cause
};

struct balance_report {
    int runs = 0;
    double seconds = 0;    // time limit of one run
    unsigned threads = 1;  // how many ran at once
    std::vector<scene_report> scenes;
};

struct balance_settings {
    std::vector<std::string> scenes;
    int runs = 8;
    double seconds = 120;
    double frame_time = 1.0 / 60.0;
    unsigned threads = 0;  // 0: one per core
};

// Plays every run and sums them up.
balance_report measure(const asset_library& assets, const catalogue& types,
                       const balance_settings& s);
// Sums up the runs of one scene (in seed order).
scene_report summarise(const std::string& scene, const std::vector<run_result>& runs);

// A table, one row per scene.
void write_table(const balance_report& r, std::ostream& out);
void write_json(const balance_report& r, std::ostream& out);

// How many cores this process may use.
unsigned available_cores();

// The median of some values (the mean of the middle two for an even count); none when empty.
std::optional<double> median(std::vector<double> values);

}  // namespace kairon::bot
