#pragma once

#include "core/project/CodeView.h"
#include "gui/code/CodeEditorSettings.h"
#include "gui/common/TextCodec.h"

#include <Qsci/qsciscintilla.h>
#include <string>
#include <string_view>

class QMenu;
class QTimer;
class QsciLexer;
class QsciLexerCSS;
class QsciLexerHTML;
class QsciLexerXML;

namespace plimo {

// The code view: the focused item's source with syntax colouring. Content set by the
// program is told apart from the user's edits: only the latter are announced, with the
// whole text as bytes in the encoding the content came in, once typing pauses (taking a
// large text after every key would hold each key up), or at once when the view loses the
// focus or deliverPendingEdit is called.
class CodeEditor : public QsciScintilla {
    Q_OBJECT
public:
    explicit CodeEditor(QWidget* parent = nullptr);
    ~CodeEditor() override;

    // Shows the bytes (decoded as TextCodec does) with the lexer for the highlighting;
    // Unchanged keeps the lexer in use. Announces nothing and clears the undo history.
    void setContent(const std::string& bytes, Highlighting highlighting);
    // The whole text, encoded back the way the content was decoded.
    std::string content() const;
    TextEncoding encoding() const { return m_encoding; }

    const CodeEditorSettings& settings() const { return m_settings; }
    void applySettings(const CodeEditorSettings& settings);
    void setSpecialSymbols(bool shown);
    void setGutter(bool shown);
    void setWrap(bool wrapped);
    void setRightMargin(int column);

    // Puts the caret at the 1-based column of the caret's line (clamped to the line).
    void setCaretColumn(int column);
    // Selects the next match after the caret, or the first from the start of the text;
    // false when there is none (the search does not wrap around).
    bool findText(const QString& text, bool matchCase, bool wholeWord, bool fromStart);

    // Replaces the whole text as one edit the user can undo, announced as a typed edit is.
    void replaceAllAsEdit(const std::string& bytes);
    // The whole text as an HTML document in the colors of the highlighter in use.
    std::string htmlCopy();
    // The menu the right mouse button opens; none by default.
    void setContextMenu(QMenu* menu) { m_contextMenu = menu; }
    QMenu* contextMenu() const { return m_contextMenu; }

    // An edit is announced once typing pauses this long; deliverPendingEdit announces it at
    // once (whatever reads the project first).
    static constexpr int kTypingPauseMs = 50;
    void deliverPendingEdit();
    bool hasPendingEdit() const { return m_pendingEdit; }

signals:
    void userEdited(const std::string& bytes);
    void focusEntered();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void replaceText(std::string_view utf8);
    void useLexerFor(Highlighting highlighting);
    void colourLexers();
    void applyView();
    void fitGutter();
    void textWasChanged();

    CodeEditorSettings m_settings;
    QsciLexerCSS* m_css = nullptr;
    QsciLexerHTML* m_html = nullptr;
    QsciLexerXML* m_xml = nullptr;
    TextEncoding m_encoding = TextEncoding::Utf8;
    bool m_settingContent = false;
    bool m_pendingEdit = false;
    QTimer* m_pause = nullptr;
    QMenu* m_contextMenu = nullptr;
};

} // namespace plimo
