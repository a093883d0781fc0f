#pragma once

namespace plimo {

// How style text is written: compact mode, indent width and the two case rules.
struct FormatSettings {
    bool CompactMode = false;
    int IndentWidth = 4;
    bool UppercaseSelectors = false;
    bool UppercaseProperties = false;
};

} // namespace plimo
