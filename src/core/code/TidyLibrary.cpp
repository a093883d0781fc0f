#include "core/code/TidyLibrary.h"

#include <dlfcn.h>
#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

namespace plimo {

// The library's functions, typed by its own header and looked up by name.
struct TidyLibrary::Functions {
    decltype(&tidyCreate) create = nullptr;
    decltype(&tidyRelease) release = nullptr;
    decltype(&tidyOptParseValue) parseValue = nullptr;
    decltype(&tidyOptGetBool) getBool = nullptr;
    decltype(&tidySetErrorBuffer) setErrorBuffer = nullptr;
    decltype(&tidyParseBuffer) parseBuffer = nullptr;
    decltype(&tidyCleanAndRepair) cleanAndRepair = nullptr;
    decltype(&tidySaveBuffer) saveBuffer = nullptr;
    decltype(&tidyBufInit) bufInit = nullptr;
    decltype(&tidyBufFree) bufFree = nullptr;
    decltype(&tidyBufAppend) bufAppend = nullptr;
    decltype(&tidyGetRoot) getRoot = nullptr;
    decltype(&tidyGetChild) getChild = nullptr;
};

namespace {

template <typename Function> bool Find(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

std::string BufferText(const TidyBuffer& buffer) {
    return buffer.bp ? std::string(reinterpret_cast<const char*>(buffer.bp), buffer.size)
                     : std::string();
}

// A buffer that is always initialised before it is freed.
class Buffer {
public:
    Buffer(decltype(&tidyBufInit) init, decltype(&tidyBufFree) free) : m_free(free) {
        init(&buffer);
    }
    ~Buffer() { m_free(&buffer); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    TidyBuffer buffer{};

private:
    decltype(&tidyBufFree) m_free;
};

std::string& LibraryFile() {
    static std::string file = PLIMO_TIDY_LIBRARY;
    return file;
}

std::unique_ptr<TidyLibrary>& Kept() {
    static std::unique_ptr<TidyLibrary> library;
    return library;
}

} // namespace

TidyLibrary::TidyLibrary(void* handle, std::unique_ptr<Functions> functions)
    : m_handle(handle), m_functions(std::move(functions)) {}

TidyLibrary::~TidyLibrary() {
    dlclose(m_handle);
}

std::unique_ptr<TidyLibrary> TidyLibrary::Load(const std::string& file) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    auto f = std::make_unique<Functions>();
    const bool complete =
        Find(handle, "tidyCreate", f->create) && Find(handle, "tidyRelease", f->release) &&
        Find(handle, "tidyOptParseValue", f->parseValue) &&
        Find(handle, "tidyOptGetBool", f->getBool) &&
        Find(handle, "tidySetErrorBuffer", f->setErrorBuffer) &&
        Find(handle, "tidyParseBuffer", f->parseBuffer) &&
        Find(handle, "tidyCleanAndRepair", f->cleanAndRepair) &&
        Find(handle, "tidySaveBuffer", f->saveBuffer) && Find(handle, "tidyBufInit", f->bufInit) &&
        Find(handle, "tidyBufFree", f->bufFree) && Find(handle, "tidyBufAppend", f->bufAppend) &&
        Find(handle, "tidyGetRoot", f->getRoot) && Find(handle, "tidyGetChild", f->getChild);
    if (!complete) {
        dlclose(handle);
        return nullptr;
    }
    return std::unique_ptr<TidyLibrary>(new TidyLibrary(handle, std::move(f)));
}

TidyRun TidyLibrary::Run(const std::string& text, const std::vector<TidyOption>& options) const {
    const Functions* f = m_functions.get();
    // The buffers outlive the document, which writes its report into one of them.
    Buffer input(f->bufInit, f->bufFree);
    Buffer messages(f->bufInit, f->bufFree);
    Buffer output(f->bufInit, f->bufFree);
    // Given as a buffer, not a C string, so that nothing after a NUL byte is lost.
    f->bufAppend(&input.buffer, const_cast<char*>(text.data()), uint(text.size()));
    // A document with the options set, writing its report into the buffer.
    auto newDocument = [&](TidyBuffer* report) {
        TidyDoc doc = f->create();
        f->setErrorBuffer(doc, report);
        for (const TidyOption& option : options) {
            const char* value = option.value.c_str();
            if (option.valueOfInputXml)
                value = f->getBool(doc, TidyXmlTags) ? "1" : "0";
            f->parseValue(doc, option.name.c_str(), value);
        }
        return doc;
    };
    // Whether the text, read without an XML declaration, gives no node at all.
    auto readsToNothing = [&](std::string& said) {
        Buffer report(f->bufInit, f->bufFree);
        TidyDoc probe = newDocument(&report.buffer);
        f->parseValue(probe, "add-xml-decl", "0");
        const bool nothing =
            f->parseBuffer(probe, &input.buffer) < 0 || !f->getChild(f->getRoot(probe));
        f->release(probe);
        input.buffer.next = 0;
        said = BufferText(report.buffer);
        return nothing;
    };
    TidyRun run;
    TidyDoc doc = newDocument(&messages.buffer);
    // Asked for an XML declaration, libtidy ends the whole process ("tree has lost its
    // integrity") on a document it reads to nothing ("x", "&amp;", "</a>", an empty text):
    // a first read without the declaration finds those, and they are not cleaned.
    if (f->getBool(doc, TidyXmlDecl) && readsToNothing(run.messages)) {
        f->release(doc);
        run.failure = "HTML Tidy found no mark-up to keep in the text";
        return run;
    }
    // Negative results are severe errors; warnings and errors (1, 2) still give an output
    // because "force-output" is set.
    const int parsed = f->parseBuffer(doc, &input.buffer);
    const int cleaned = parsed < 0 ? parsed : f->cleanAndRepair(doc);
    const int saved = cleaned < 0 ? cleaned : f->saveBuffer(doc, &output.buffer);
    f->release(doc);
    run.messages = BufferText(messages.buffer);
    if (saved < 0) {
        run.failure = "HTML Tidy stopped with error " + std::to_string(-saved);
        return run;
    }
    run.output = BufferText(output.buffer);
    // A lone line break is what Tidy gives for a document it made nothing of.
    if (run.output.size() < 3 && !run.output.empty() &&
        (run.output[0] == '\r' || run.output[0] == '\n'))
        run.output.clear();
    if (run.output.empty() && !text.empty()) {
        run.failure = "HTML Tidy made nothing of the text";
        return run;
    }
    run.status = TidyStatus::Cleaned;
    return run;
}

TidyLibrary* SharedTidy() {
    std::unique_ptr<TidyLibrary>& kept = Kept();
    if (!kept)
        kept = TidyLibrary::Load(LibraryFile());
    return kept.get();
}

void SetTidyLibraryFile(const std::string& file) {
    LibraryFile() = file;
    Kept().reset();
}

const std::string& TidyLibraryFile() {
    return LibraryFile();
}

} // namespace plimo
