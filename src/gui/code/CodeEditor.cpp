#include "gui/code/CodeEditor.h"

#include "core/code/HtmlExport.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerxml.h>
#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace plimo {

namespace {

// The program's word characters: CSS names run through hyphens, not through underscores.
constexpr const char* kWordChars =
    "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Lines typed anew end the way the text's lines already do; the platform's when it has none.
QsciScintilla::EolMode EolModeOf(const std::string& bytes) {
    const std::size_t lf = bytes.find('\n');
    if (lf != std::string::npos)
        return lf > 0 && bytes[lf - 1] == '\r' ? QsciScintilla::EolWindows : QsciScintilla::EolUnix;
    if (bytes.find('\r') != std::string::npos)
        return QsciScintilla::EolMac;
    return QsciScintilla::EolUnix;
}

void Colour(QsciLexer* lexer, const QColor& color, std::initializer_list<int> styles) {
    for (int style : styles)
        lexer->setColor(color, style);
}

} // namespace

CodeEditor::CodeEditor(QWidget* parent) : QsciScintilla(parent) {
    setObjectName(QStringLiteral("CodeEditor"));
    // UTF-8 inside, so that every character of a decoded text survives.
    setUtf8(true);
    m_css = new QsciLexerCSS(this);
    m_html = new QsciLexerHTML(this);
    m_xml = new QsciLexerXML(this);

    setAutoIndent(true);
    setIndentationsUseTabs(false);
    setTabIndents(true);
    setBackspaceUnindents(true);
    setMarginType(0, QsciScintilla::NumberMargin);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);

    m_pause = new QTimer(this);
    m_pause->setSingleShot(true);
    m_pause->setInterval(kTypingPauseMs);
    connect(m_pause, &QTimer::timeout, this, &CodeEditor::deliverPendingEdit);
    connect(this, &QsciScintilla::textChanged, this, &CodeEditor::textWasChanged);
    connect(this, &QsciScintilla::linesChanged, this, &CodeEditor::fitGutter);

    setLexer(m_css);
    applySettings(m_settings);
}

CodeEditor::~CodeEditor() = default;

void CodeEditor::setContent(const std::string& bytes, Highlighting highlighting) {
    // A text set by the program replaces an edit not yet announced.
    m_pendingEdit = false;
    m_pause->stop();
    m_encoding = EncodingOf(bytes);
    useLexerFor(highlighting);
    m_settingContent = true;
    setEolMode(EolModeOf(bytes));
    // The editor keeps UTF-8: valid UTF-8 goes in as it is, anything else as Latin-1.
    if (m_encoding == TextEncoding::Utf8) {
        replaceText(bytes);
    } else {
        const QByteArray utf8 = FromBytes(bytes, m_encoding).toUtf8();
        replaceText(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    }
    m_settingContent = false;
}

void CodeEditor::replaceText(std::string_view utf8) {
    // Wrapping while the text goes in takes seconds for a large text; wrapping the text
    // already in place is done for the visible lines only.
    SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(SC_WRAP_NONE));
    SendScintilla(SCI_SETUNDOCOLLECTION, 0ul);
    SendScintilla(SCI_CLEARALL);
    // Handed over with its length: a NUL byte is text like any other.
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
    SendScintilla(SCI_SETUNDOCOLLECTION, 1ul);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0ul);
    setWrapMode(m_settings.wrap ? WrapWord : WrapNone);
}

std::string CodeEditor::content() const {
    // Read with its length, as it was handed over: text() would end at a NUL byte.
    std::string utf8(std::size_t(SendScintilla(SCI_GETLENGTH)) + 1, '\0');
    SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
    utf8.pop_back();
    if (m_encoding == TextEncoding::Utf8)
        return utf8;
    return ToBytes(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), m_encoding);
}

void CodeEditor::useLexerFor(Highlighting highlighting) {
    QsciLexer* wanted = nullptr;
    switch (highlighting) {
    case Highlighting::CSS:
    case Highlighting::CSSDeclaration:
        wanted = m_css;
        break;
    case Highlighting::HTML:
        wanted = m_html;
        break;
    case Highlighting::XML:
        wanted = m_xml;
        break;
    case Highlighting::Unchanged:
        return;
    }
    if (lexer() == wanted)
        return;
    setLexer(wanted);
    // A new lexer brings its own word characters and resets the margin's style.
    applyView();
}

void CodeEditor::applySettings(const CodeEditorSettings& settings) {
    m_settings = settings;
    colourLexers();
    applyView();
}

void CodeEditor::colourLexers() {
    const CodeEditorSettings& s = m_settings;
    for (QsciLexer* lexer : {static_cast<QsciLexer*>(m_css), static_cast<QsciLexer*>(m_html),
                             static_cast<QsciLexer*>(m_xml)}) {
        lexer->setDefaultFont(s.font);
        lexer->setFont(s.font, -1);
        lexer->setDefaultPaper(s.backgroundColor);
        lexer->setPaper(s.backgroundColor, -1);
        lexer->setDefaultColor(s.textColor);
    }
    using C = QsciLexerCSS;
    Colour(m_css, s.selectorColor,
           {C::Tag, C::ClassSelector, C::IDSelector, C::PseudoClass, C::UnknownPseudoClass,
            C::PseudoElement, C::ExtendedPseudoClass, C::ExtendedPseudoElement, C::Attribute});
    Colour(m_css, s.propertyColor,
           {C::CSS1Property, C::CSS2Property, C::CSS3Property, C::ExtendedCSSProperty,
            C::UnknownProperty, C::Operator});
    Colour(m_css, s.commentColor, {C::Comment});
    Colour(m_css, s.textColor,
           {C::Default, C::Value, C::DoubleQuotedString, C::SingleQuotedString, C::Variable});

    using H = QsciLexerHTML;
    Colour(m_html, s.selectorColor, {H::Tag, H::UnknownTag});
    Colour(m_html, s.propertyColor, {H::Attribute, H::UnknownAttribute, H::OtherInTag});
    Colour(m_html, s.commentColor, {H::HTMLComment});
    Colour(m_html, s.textColor,
           {H::Default, H::HTMLNumber, H::HTMLDoubleQuotedString, H::HTMLSingleQuotedString,
            H::HTMLValue});

    Colour(m_xml, s.selectorColor, {H::Tag, H::UnknownTag});
    Colour(
        m_xml, s.propertyColor,
        {H::Attribute, H::UnknownAttribute, H::OtherInTag, H::XMLStart, H::XMLEnd, H::XMLTagEnd});
    Colour(m_xml, s.commentColor, {H::HTMLComment});
    Colour(m_xml, s.textColor,
           {H::Default, H::HTMLDoubleQuotedString, H::HTMLSingleQuotedString, H::HTMLValue});
}

void CodeEditor::applyView() {
    const CodeEditorSettings& s = m_settings;
    SendScintilla(SCI_SETWORDCHARS, 0ul, kWordChars);
    setSelectionBackgroundColor(s.selectionColor);
    // The selected text keeps its syntax colours.
    resetSelectionForegroundColor();
    setMarginsFont(s.font);
    setWhitespaceVisibility(s.specialSymbols ? WsVisible : WsInvisible);
    setEolVisibility(s.specialSymbols);
    setWrapMode(s.wrap ? WrapWord : WrapNone);
    setEdgeMode(s.rightMargin > 0 ? EdgeLine : EdgeNone);
    setEdgeColumn(std::max(0, s.rightMargin));
    setMarginLineNumbers(0, s.gutter);
    fitGutter();
}

void CodeEditor::fitGutter() {
    if (!m_settings.gutter) {
        setMarginWidth(0, 0);
        return;
    }
    // Room for the largest line number and a digit to spare.
    const int digits = int(QString::number(std::max(1, lines())).size());
    setMarginWidth(0, QString(digits + 1, QLatin1Char('9')));
}

void CodeEditor::setSpecialSymbols(bool shown) {
    m_settings.specialSymbols = shown;
    applyView();
}

void CodeEditor::setGutter(bool shown) {
    m_settings.gutter = shown;
    applyView();
}

void CodeEditor::setWrap(bool wrapped) {
    m_settings.wrap = wrapped;
    applyView();
}

void CodeEditor::setRightMargin(int column) {
    m_settings.rightMargin = column;
    applyView();
}

void CodeEditor::setCaretColumn(int column) {
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    QString lineText = text(line);
    while (lineText.endsWith(QLatin1Char('\n')) || lineText.endsWith(QLatin1Char('\r')))
        lineText.chop(1);
    setCursorPosition(line, std::clamp(column - 1, 0, int(lineText.size())));
}

bool CodeEditor::findText(const QString& text, bool matchCase, bool wholeWord, bool fromStart) {
    int line = 0;
    int index = 0;
    if (!fromStart)
        getCursorPosition(&line, &index);
    return findFirst(text, false, matchCase, wholeWord, false, true, line, index, true);
}

void CodeEditor::replaceAllAsEdit(const std::string& bytes) {
    // Bytes that are not UTF-8 would lose characters decoded as UTF-8: the view then
    // keeps the text in the bytes' own encoding from here on.
    if (m_encoding == TextEncoding::Utf8)
        m_encoding = EncodingOf(bytes);
    const QByteArray utf8 = m_encoding == TextEncoding::Utf8
                                ? QByteArray(bytes.data(), qsizetype(bytes.size()))
                                : FromBytes(bytes, m_encoding).toUtf8();
    beginUndoAction();
    SendScintilla(SCI_TARGETWHOLEDOCUMENT);
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.constData());
    endUndoAction();
}

std::string CodeEditor::htmlCopy() {
    const long length = SendScintilla(SCI_GETLENGTH);
    std::string utf8(std::size_t(length) + 1, '\0');
    SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
    utf8.pop_back();
    // The lexer styles lazily, as lines come into view: the copy needs all of them.
    SendScintilla(SCI_COLOURISE, 0ul, -1l);
    std::string styles(utf8.size(), '\0');
    for (long i = 0; i < length; ++i)
        styles[std::size_t(i)] = char(SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(i)));

    HtmlExportStyle look;
    look.fontFamily = m_settings.font.family().toStdString();
    look.pointSize = m_settings.font.pointSize();
    const auto lookOf = [](const QColor& color, const QFont& font) {
        return TextLook{std::uint32_t(color.rgb() & 0xFFFFFF), font.bold(), font.italic()};
    };
    if (QsciLexer* current = lexer()) {
        look.plain = lookOf(current->color(0), current->font(0));
        for (int style = 0; style < 256; ++style)
            look.looks.push_back(lookOf(current->color(style), current->font(style)));
    }
    return ExportHtml(utf8, styles, look);
}

void CodeEditor::focusInEvent(QFocusEvent* event) {
    QsciScintilla::focusInEvent(event);
    emit focusEntered();
}

void CodeEditor::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_contextMenu)
        return;
    m_contextMenu->exec(event->globalPos());
    event->accept();
}

void CodeEditor::focusOutEvent(QFocusEvent* event) {
    // Whatever the user turns to next reads the project: it holds what was typed by then.
    deliverPendingEdit();
    QsciScintilla::focusOutEvent(event);
}

void CodeEditor::textWasChanged() {
    if (m_settingContent)
        return;
    // The editor is still inside its change and refuses new ones: the text is announced
    // once the change is complete and typing pauses, a replaced selection (a deletion and
    // an insertion) and a run of keys once.
    m_pendingEdit = true;
    m_pause->start();
}

void CodeEditor::deliverPendingEdit() {
    m_pause->stop();
    if (!m_pendingEdit)
        return;
    m_pendingEdit = false;
    emit userEdited(content());
}

} // namespace plimo
