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
        Find(handle, "tidyBufFree", f->bufFree) && Find(handle, "tidyBufAppend", f->bufAppend);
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
    TidyDoc doc = f->create();
    f->setErrorBuffer(doc, &messages.buffer);
    for (const TidyOption& option : options) {
        const char* value = option.value.c_str();
        if (option.valueOfInputXml)
            value = f->getBool(doc, TidyXmlTags) ? "1" : "0";
        f->parseValue(doc, option.name.c_str(), value);
    }
    f->parseBuffer(doc, &input.buffer);
    f->cleanAndRepair(doc);
    f->saveBuffer(doc, &output.buffer);
    f->release(doc);
    TidyRun run{BufferText(output.buffer), BufferText(messages.buffer)};
    // A lone line break is what Tidy gives for a document it made nothing of.
    if (run.output.size() < 3 && !run.output.empty() &&
        (run.output[0] == '\r' || run.output[0] == '\n'))
        run.output.clear();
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
