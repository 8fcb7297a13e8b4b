// What the command line's two programs (kairon, and kairon_window, which `kairon play` runs)
// do around their own options: a request for help or the version is answered with status 0,
// an option that will not do is one line `kairon: ...` and status 2, and what escapes a
// command (memory, the file system) is a failure of the program: one line and status 1, not
// an abort.
#pragma once

#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <optional>

namespace kairon::app {

// Parses the arguments into `cli`; the status to exit with when the program ends here.
inline std::optional<int> parse_or_exit(CLI::App& cli, int argc, char** argv) {
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return cli.exit(e);
        std::cerr << "kairon: " << e.what() << '\n';
        return 2;
    }
    return std::nullopt;
}

// `run(argc, argv)`'s status; one line and 1 for whatever escapes it.
inline int run_guarded(int (*run)(int, char**), int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "kairon: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "kairon: unexpected failure\n";
    }
    return 1;
}

}  // namespace kairon::app
