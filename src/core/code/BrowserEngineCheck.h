#pragma once

#include <string>

namespace plimo {

// What decides whether the embedded browser engine can start on this machine, gathered
// before the first browser is made: the engine ends the whole program when its helper or
// its resources are missing, or when its sandbox is asked to run for the root user. (Where
// no user namespaces can be made, the sandbox keeps only its system call filter and the
// engine still runs.)
struct BrowserEngineFacts {
    bool HelperFound = true;    // the engine's helper program exists and can be run
    std::string HelperPath;     // where it was looked for (for the notice)
    bool ResourcesFound = true; // the engine's resource pack exists
    bool SandboxOff = false;    // the user switched the sandbox off
    bool Root = false;          // the program runs as the root user
};

// Why the engine cannot start, in words for the notice page; empty when it can.
std::string BrowserEngineTrouble(const BrowserEngineFacts& facts);

} // namespace plimo
