/*
 * Checks that BrowserEngineTrouble returns an empty string when the engine can start, and
 * otherwise a reason that names what stops it: the helper program, the resources file, or running
 * as root with the sandbox on. Facts builds the inputs with a fixed helper path, so the
 * missing-helper case can look for that path in the reason. Each table row gives one word that the
 * reason must contain.
 */
#include "core/code/BrowserEngineCheck.h"

#include <gtest/gtest.h>
#include <string>

namespace plimo {
namespace {

struct EngineCase {
    const char* name;
    BrowserEngineFacts facts;
    const char* says; // a word of the reason; nullptr: the engine can start
};

BrowserEngineFacts Facts(bool helper, bool resources, bool sandboxOff, bool root) {
    BrowserEngineFacts facts;
    facts.HelperFound = helper;
    facts.HelperPath = "/opt/qt/libexec/QtWebEngineProcess";
    facts.ResourcesFound = resources;
    facts.SandboxOff = sandboxOff;
    facts.Root = root;
    return facts;
}

TEST(BrowserEngineCheck, SaysWhyTheEngineCannotStart) {
    const EngineCase cases[] = {
        {"all there, ordinary user", Facts(true, true, false, false), nullptr},
        {"all there, user with the sandbox off", Facts(true, true, true, false), nullptr},
        {"root with the sandbox off", Facts(true, true, true, true), nullptr},
        {"helper missing", Facts(false, true, false, false), "/opt/qt/libexec/QtWebEngineProcess"},
        // Switching the sandbox off does not bring a missing part back.
        {"helper missing, sandbox off", Facts(false, true, true, true), "helper"},
        {"resources missing", Facts(true, false, true, false), "qtwebengine_resources.pak"},
        {"root with the sandbox on", Facts(true, true, false, true), "root"},
    };
    for (const EngineCase& c : cases) {
        const std::string trouble = BrowserEngineTrouble(c.facts);
        // A null word means the engine must start, so the reason has to be empty. Otherwise the
        // reason only has to contain the word, which leaves the rest of its wording free to
        // change.
        if (!c.says)
            EXPECT_EQ(trouble, "") << c.name;
        else
            EXPECT_NE(trouble.find(c.says), std::string::npos) << c.name << ": " << trouble;
    }
}

} // namespace
} // namespace plimo
