#pragma once

#include "core/project/ProjectItem.h"

#include <string>

// The visible content of a container in one line, as tests compare it:
// «a { color: red; } b { } /* c */»; "(none)" for no container.
inline std::string Css(const plimo::ProjectItem* container) {
    using plimo::ItemKind;
    if (!container)
        return "(none)";
    std::string out;
    container->ForEachChild([&](const plimo::ProjectItem* c) {
        if (!c->Visible)
            return;
        if (!out.empty())
            out += ' ';
        if (c->Kind() == ItemKind::Property) {
            out += c->Name() + ": " + c->Data.Value + ";";
        } else if (c->Kind() == ItemKind::Selector || c->Kind() == ItemKind::Media) {
            const std::string inner = Css(c);
            // The anonymous rule shows as its braces alone.
            out += (c->Name().empty() ? "{" : c->Name() + " {") +
                   (inner.empty() ? "" : " " + inner) + " }";
        } else {
            out += c->Name();
        }
    });
    return out;
}
