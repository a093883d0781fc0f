#pragma once

#include <optional>
#include <string>

namespace plimo {

// What a preview browser does with the style and body texts it is given: while its page
// loads they wait (only the last of each kind), and the load's end hands them over, body
// first, so that the style meets the elements it is for.
class PendingTexts {
public:
    // A page starts loading: texts from now on wait.
    void Opened() { m_loading = true; }
    bool Loading() const { return m_loading; }

    // True when the text is to be applied now; false when it waits for the load.
    bool SetBody(std::string text) { return Keep(m_body, std::move(text)); }
    bool SetStyle(std::string text) { return Keep(m_style, std::move(text)); }

    // The page has loaded: the waiting texts, to apply body first; none wait afterwards.
    struct Waiting {
        std::optional<std::string> Body;
        std::optional<std::string> Style;
    };
    Waiting Loaded() {
        m_loading = false;
        Waiting waiting{std::move(m_body), std::move(m_style)};
        m_body.reset();
        m_style.reset();
        return waiting;
    }
    // A style the page had no place for waits for the next load.
    void KeepStyle(std::string text) { m_style = std::move(text); }

    const std::optional<std::string>& PendingBody() const { return m_body; }
    const std::optional<std::string>& PendingStyle() const { return m_style; }

private:
    bool Keep(std::optional<std::string>& slot, std::string text) {
        if (!m_loading) {
            slot.reset();
            return true;
        }
        slot = std::move(text);
        return false;
    }

    bool m_loading = false;
    std::optional<std::string> m_body;
    std::optional<std::string> m_style;
};

} // namespace plimo
