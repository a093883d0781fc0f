/*
 * Turns the clean-up helper's request and its answer into byte strings and back. Each value goes
 * out with Put as "<length>:<bytes>", and the first field is a mark naming the message kind, so a
 * request never decodes as a run. The decoders read the fields in the same order through
 * FieldReader, with Number for counts and the status. A missing field, a bad length, a wrong flag
 * or bytes left over fails the whole decode.
 */
#include "core/code/TidyExchange.h"

#include <charconv>

namespace plimo {

namespace {

// A different mark for each direction; the trailing number lets the format change and still be
// refused whole.
constexpr std::string_view kRequestMark = "plimo-tidy-request 1";
constexpr std::string_view kRunMark = "plimo-tidy-run 1";

// "abc" gives "3:abc"; an empty field gives "0:".
void Put(std::string& out, std::string_view field) {
    out += std::to_string(field.size());
    out += ':';
    out += field;
}

// Reads the fields in order; any malformed length or short field fails the whole read.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : m_rest(bytes) {}

    // "3:abc2:de" gives "abc" and leaves "2:de". A colon first means no length, and the digits
    // must fill everything before the colon, so "3x:abc" fails.
    std::optional<std::string> Take() {
        const std::size_t colon = m_rest.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return std::nullopt;
        std::size_t size = 0;
        const auto [end, ec] = std::from_chars(m_rest.data(), m_rest.data() + colon, size);
        // The length may not exceed the bytes after the colon; "9:abc" fails instead of reading
        // past the end.
        if (ec != std::errc() || end != m_rest.data() + colon || size > m_rest.size() - colon - 1)
            return std::nullopt;
        std::string field(m_rest.substr(colon + 1, size));
        m_rest.remove_prefix(colon + 1 + size);
        return field;
    }
    bool AtEnd() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
};

// "12" gives 12, while "12a", "" and a missing field give nullopt.
std::optional<std::size_t> Number(const std::optional<std::string>& field) {
    if (!field)
        return std::nullopt;
    std::size_t value = 0;
    const auto [end, ec] = std::from_chars(field->data(), field->data() + field->size(), value);
    if (ec != std::errc() || end != field->data() + field->size() || field->empty())
        return std::nullopt;
    return value;
}

} // namespace

std::string EncodeTidyRequest(const TidyRequest& request) {
    std::string out;
    out.reserve(request.text.size() + 1024);
    Put(out, kRequestMark);
    Put(out, request.libraryFile);
    // The option count comes before the options so the decoder knows how many triples to read.
    Put(out, std::to_string(request.options.size()));
    for (const TidyOption& option : request.options) {
        Put(out, option.name);
        Put(out, option.value);
        Put(out, option.valueOfInputXml ? "1" : "0");
    }
    Put(out, request.text);
    return out;
}

std::optional<TidyRequest> DecodeTidyRequest(std::string_view bytes) {
    FieldReader in(bytes);
    if (in.Take() != kRequestMark)
        return std::nullopt;
    TidyRequest request;
    std::optional<std::string> library = in.Take();
    const std::optional<std::size_t> count = Number(in.Take());
    if (!library || !count)
        return std::nullopt;
    request.libraryFile = std::move(*library);
    for (std::size_t i = 0; i < *count; ++i) {
        std::optional<std::string> name = in.Take();
        std::optional<std::string> value = in.Take();
        const std::optional<std::string> flag = in.Take();
        // The flag must be exactly "0" or "1"; anything else, or fields that run out early,
        // refuses the request.
        if (!name || !value || (flag != "0" && flag != "1"))
            return std::nullopt;
        request.options.push_back({std::move(*name), std::move(*value), *flag == "1"});
    }
    std::optional<std::string> text = in.Take();
    // Bytes left after the text mean the message was not whole.
    if (!text || !in.AtEnd())
        return std::nullopt;
    request.text = std::move(*text);
    return request;
}

std::string EncodeTidyRun(const TidyRun& run) {
    std::string out;
    out.reserve(run.output.size() + run.messages.size() + 64);
    Put(out, kRunMark);
    Put(out, std::to_string(int(run.status)));
    Put(out, run.output);
    Put(out, run.messages);
    Put(out, run.failure);
    return out;
}

std::optional<TidyRun> DecodeTidyRun(std::string_view bytes) {
    FieldReader in(bytes);
    if (in.Take() != kRunMark)
        return std::nullopt;
    const std::optional<std::size_t> status = Number(in.Take());
    std::optional<std::string> output = in.Take();
    std::optional<std::string> messages = in.Take();
    std::optional<std::string> failure = in.Take();
    // Only status numbers from 0 up to LibraryMissing's value are taken, so a bad number never
    // becomes a TidyStatus.
    if (!status || *status > std::size_t(TidyStatus::LibraryMissing) || !output || !messages ||
        !failure || !in.AtEnd())
        return std::nullopt;
    return TidyRun{TidyStatus(*status), std::move(*output), std::move(*messages),
                   std::move(*failure)};
}

} // namespace plimo
