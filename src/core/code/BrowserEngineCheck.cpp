/*
 * Reports the first reason the engine cannot start, checking the helper, then the resources, then
 * the sandbox.
 */
#include "core/code/BrowserEngineCheck.h"

namespace plimo {

std::string BrowserEngineTrouble(const BrowserEngineFacts& facts) {
    if (!facts.HelperFound)
        return "its helper program was not found (" +
               (facts.HelperPath.empty() ? std::string("no path") : facts.HelperPath) + ").";
    if (!facts.ResourcesFound)
        return "its resource files (qtwebengine_resources.pak) were not found.";
    // Root matters only while the sandbox is on.
    if (facts.Root && !facts.SandboxOff)
        return "its sandbox does not run for the root user.";
    return {};
}

} // namespace plimo
