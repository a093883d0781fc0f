#pragma once

namespace plimo {

// How style text is written: compact mode, indent width and the two case rules.
struct FormatSettings {
    // Saving keeps the layout of a file read from disk: what was not edited is written as it
    // was read. Off, every file is written whole in the layout below.
    bool KeepLayout = true;
    bool CompactMode = false;
    int IndentWidth = 4;
    bool UppercaseSelectors = false;
    bool UppercaseProperties = false;
};

} // namespace plimo
