/*
 * Turns Options into a binary component stream and back, and into a text listing. Writing walks
 * OptionProperties in order, skips what OptionOmitted names and encodes each value through
 * PutValue. Reading walks the stream with a StreamCursor, decodes each value into a StreamValue
 * and matches it to its option by name in Apply. Every fault in reading throws StreamError, which
 * ReadOptionsStream turns into a refusal. All changes go to a copy that replaces the caller's
 * options only at the end.
 */
#include "core/options/OptionsStream.h"

#include "core/engine/StringUtils.h"
#include "core/options/OptionNames.h"
#include "core/options/OptionProperties.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace plimo {

namespace {

using Number = std::int64_t;

// The byte ahead of each value; any other byte where a value should start refuses the stream.
// kNull is also the zero length byte of the empty name that ends the properties.
enum TypeByte : std::uint8_t {
    kNull = 0,
    kInt8 = 2,
    kInt16 = 3,
    kInt32 = 4,
    kString = 6,
    kIdent = 7,
    kFalse = 8,
    kTrue = 9,
    kSet = 11,
    kLongString = 12,
    kInt64 = 19,
};

// Written and compared as raw bytes with no length prefix, unlike the class name after it.
constexpr std::string_view kSignature = "TPF0";
constexpr std::string_view kClassName = "TOptions";

// ---- writing ----

void PutShortString(std::string& out, std::string_view text) {
    // The length byte is what ShortString reads back, so an empty string is the single byte 0 that
    // ends the names and the set members.
    out += char(std::uint8_t(text.size()));
    out += text;
}

// Puts the least significant byte first and keeps only the low bytes: 300 in two bytes gives 2C
// 01, and -13 in one byte gives F3.
void PutLittle(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += char(std::uint8_t(value >> (8 * i)));
}

// Picks the narrowest signed width that holds the value: -13 takes kInt8, 200 takes kInt16 because
// it passes 127, and 40000 takes kInt32.
void PutInteger(std::string& out, Number value) {
    if (value >= -128 && value <= 127) {
        out += char(kInt8);
        PutLittle(out, std::uint64_t(value), 1);
    } else if (value >= -32768 && value <= 32767) {
        out += char(kInt16);
        PutLittle(out, std::uint64_t(value), 2);
    } else if (value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max()) {
        out += char(kInt32);
        PutLittle(out, std::uint64_t(value), 4);
    } else {
        out += char(kInt64);
        PutLittle(out, std::uint64_t(value), 8);
    }
}

void PutIdent(std::string& out, std::string_view name) {
    out += char(kIdent);
    PutShortString(out, name);
}

void PutString(std::string& out, std::string_view text) {
    // Up to 255 bytes fit a one-byte length; longer text takes kLongString with a four-byte
    // little-endian length.
    if (text.size() <= 255) {
        out += char(kString);
        PutShortString(out, text);
    } else {
        out += char(kLongString);
        PutLittle(out, text.size(), 4);
        out += text;
    }
}

// A color value is a signed 32-bit number in the stream: system colors come out negative.
Number ColorNumber(Color color) {
    // Keeps the low 32 bits read as signed, so a stored 0xFFFFFFFF is written as -1. Apply reads
    // -1 back through uint32 to the same 32 bits.
    return Number(std::int32_t(color));
}

void PutValue(std::string& out, const OptionProperty& property, const Options& options) {
    switch (property.kind) {
    case OptionKind::Color: {
        const Color color = Color(property.number(options));
        // A color with a symbol goes out as its identifier and any other as an integer; Apply
        // accepts either form.
        if (const auto name = ColorSymbol(color))
            PutIdent(out, *name);
        else
            PutInteger(out, ColorNumber(color));
        return;
    }
    case OptionKind::Charset: {
        const int charset = int(property.number(options));
        if (const auto name = CharsetSymbol(charset))
            PutIdent(out, *name);
        else
            PutInteger(out, charset);
        return;
    }
    case OptionKind::Integer:
    case OptionKind::Unsigned:
        PutInteger(out, property.number(options));
        return;
    case OptionKind::String:
        PutString(out, property.text(options));
        return;
    case OptionKind::Enumeration:
        // The stored number is an index into the property's names, and the name at that index is
        // written as an identifier.
        PutIdent(out, property.names[std::size_t(property.number(options))]);
        return;
    case OptionKind::Boolean:
        out += char(property.number(options) ? kTrue : kFalse);
        return;
    case OptionKind::FontStyle: {
        // Bit i of the number stands for the i-th name of FontStyleNames. Each set bit writes that
        // name, and an empty name closes the set: bits 5 write names 0 and 2.
        out += char(kSet);
        const Number bits = property.number(options);
        const auto names = FontStyleNames();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (bits & (Number(1) << i))
                PutShortString(out, names[i]);
        PutShortString(out, "");
        return;
    }
    }
}

// ---- reading ----

struct StreamError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A value as the stream holds it, before it is matched to its option.
struct StreamValue {
    std::uint8_t type = kNull;
    Number number = 0;
    std::string text;                 // strings and identifiers
    std::vector<std::string> members; // sets
    std::size_t at = 0;               // where the value's type byte stands
};

// Reads forward through data. Every read first checks that enough bytes remain and throws
// StreamError otherwise, so no length taken from the stream reaches past its end.
class StreamCursor {
public:
    explicit StreamCursor(std::string_view data) : m_data(data) {}

    std::size_t At() const { return m_at; }

    std::uint8_t Byte() {
        Need(1);
        return std::uint8_t(m_data[m_at++]);
    }

    // The returned view points into data, so it is valid only while the caller's buffer lives.
    std::string_view Take(std::size_t count) {
        Need(count);
        const std::string_view piece = m_data.substr(m_at, count);
        m_at += count;
        return piece;
    }

    // The first byte is the length of what follows; a zero length gives an empty view, which
    // callers use as an end mark.
    std::string_view ShortString() { return Take(Byte()); }

    // Combines the bytes from last to first, so the first byte ends up least significant: 34 12
    // gives 0x1234.
    std::uint64_t Little(int bytes) {
        const std::string_view piece = Take(std::size_t(bytes));
        std::uint64_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | std::uint8_t(piece[std::size_t(i)]);
        return value;
    }

    // Records where the type byte stood, for error messages, then decodes by type. Values are
    // decoded whether or not their option is known, which is what lets the reader step over
    // unknown options.
    StreamValue Value() {
        StreamValue value;
        value.at = m_at;
        value.type = Byte();
        switch (value.type) {
        case kInt8:
            // Casting to a narrower signed type sign-extends, so a kInt8 byte F3 gives -13.
            value.number = std::int8_t(Little(1));
            break;
        case kInt16:
            value.number = std::int16_t(Little(2));
            break;
        case kInt32:
            value.number = std::int32_t(Little(4));
            break;
        case kInt64:
            value.number = Number(Little(8));
            break;
        case kString:
        case kIdent:
            value.text = ShortString();
            break;
        case kLongString: {
            // A four-byte length; Take refuses it when fewer bytes remain, whatever it claims.
            const std::uint64_t length = Little(4);
            value.text = Take(std::size_t(length));
            break;
        }
        case kFalse:
        case kTrue:
            break;
        case kSet:
            // Members are short strings up to the first empty one, so an empty set is a single
            // zero byte after kSet.
            for (std::string_view member = ShortString(); !member.empty(); member = ShortString())
                value.members.emplace_back(member);
            break;
        default:
            throw StreamError("unknown value type " + std::to_string(value.type) + " at byte " +
                              std::to_string(value.at));
        }
        return value;
    }

private:
    // m_at never passes m_data.size(), so the subtraction cannot wrap. Comparing against the
    // remainder also avoids overflow in m_at + count.
    void Need(std::size_t count) const {
        if (count > m_data.size() - m_at)
            throw StreamError("the stream ends at byte " + std::to_string(m_data.size()) +
                              " in the middle of a value");
    }

    std::string_view m_data;
    std::size_t m_at = 0;
};

bool IsInteger(const StreamValue& value) {
    return value.type == kInt8 || value.type == kInt16 || value.type == kInt32 ||
           value.type == kInt64;
}

// Throws a StreamError naming the option and the byte where its value began; ReadOptionsStream
// catches it and refuses the stream.
[[noreturn]] void Refuse(const OptionProperty& property, const StreamValue& value,
                         const std::string& why) {
    throw StreamError(property.name + " at byte " + std::to_string(value.at) + ": " + why);
}

// Accepts an integer of any width whose value lies in low..high inclusive; any other type or value
// refuses the stream.
Number IntegerIn(const OptionProperty& property, const StreamValue& value, Number low,
                 Number high) {
    if (!IsInteger(value))
        Refuse(property, value, "not an integer");
    if (value.number < low || value.number > high)
        Refuse(property, value, std::to_string(value.number) + " is out of range");
    return value.number;
}

// Returns names.size() when no name matches, which callers test as not found.
std::size_t IndexOf(std::span<const std::string_view> names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SameText(names[i], name))
            return i;
    return names.size();
}

// Checks a decoded value against the option's kind and range, then stores it through setNumber or
// setText. A mismatch refuses before anything is stored for that option.
void Apply(const OptionProperty& property, const StreamValue& value, Options& options) {
    constexpr Number kInt32Low = std::numeric_limits<std::int32_t>::min();
    constexpr Number kInt32High = std::numeric_limits<std::int32_t>::max();
    switch (property.kind) {
    case OptionKind::Color:
        // An identifier must be a known color symbol. A number may run from the signed 32-bit
        // minimum to 0xFFFFFFFF, so colors written signed or unsigned are both taken.
        if (value.type == kIdent) {
            const auto color = ColorOfSymbol(value.text);
            if (!color)
                Refuse(property, value, "no color is named \"" + value.text + "\"");
            property.setNumber(options, *color);
        } else {
            property.setNumber(
                options,
                Number(Color(std::uint32_t(IntegerIn(property, value, kInt32Low, 0xFFFFFFFFll)))));
        }
        return;
    case OptionKind::Charset:
        if (value.type == kIdent) {
            const auto charset = CharsetOfSymbol(value.text);
            if (!charset)
                Refuse(property, value, "no charset is named \"" + value.text + "\"");
            property.setNumber(options, *charset);
        } else {
            // A charset number must lie in 0..255, and an identifier must be one CharsetOfSymbol
            // knows.
            property.setNumber(options, IntegerIn(property, value, 0, 255));
        }
        return;
    case OptionKind::Integer:
        property.setNumber(options, IntegerIn(property, value, kInt32Low, kInt32High));
        return;
    case OptionKind::Unsigned:
        // Unsigned options accept 0..4294967295; a negative number is refused rather than wrapped.
        property.setNumber(options, IntegerIn(property, value, 0, 0xFFFFFFFFll));
        return;
    case OptionKind::String:
        if (value.type != kString && value.type != kLongString)
            Refuse(property, value, "not a string");
        property.setText(options, value.text);
        return;
    case OptionKind::Enumeration: {
        if (value.type != kIdent)
            Refuse(property, value, "not an identifier");
        // Stores the identifier's index in names, matched with SameText.
        const std::size_t index = IndexOf(property.names, value.text);
        if (index == property.names.size())
            Refuse(property, value, "\"" + value.text + "\" is not one of its values");
        property.setNumber(options, Number(index));
        return;
    }
    case OptionKind::Boolean:
        if (value.type != kTrue && value.type != kFalse)
            Refuse(property, value, "not a Boolean");
        property.setNumber(options, value.type == kTrue);
        return;
    case OptionKind::FontStyle: {
        if (value.type != kSet)
            Refuse(property, value, "not a set");
        Number bits = 0;
        // Each member sets the bit of its index in FontStyleNames, so members 0 and 2 store 5;
        // repeating a member changes nothing.
        for (const std::string& member : value.members) {
            const std::size_t index = IndexOf(FontStyleNames(), member);
            if (index == FontStyleNames().size())
                Refuse(property, value, "\"" + member + "\" is not a font style");
            bits |= Number(1) << index;
        }
        property.setNumber(options, bits);
        return;
    }
    }
}

// ---- listing ----

std::string Quoted(std::string_view text) {
    // Puts a backslash before each double quote and backslash, so the text a"b comes out as "a\"b"
    // inside its quotes.
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// Gives a value as the listing shows it, using the same symbol lookups as PutValue so the listing
// matches what the stream holds.
std::string ValueText(const OptionProperty& property, const Options& options) {
    switch (property.kind) {
    case OptionKind::Color: {
        const Color color = Color(property.number(options));
        if (const auto name = ColorSymbol(color))
            return std::string(*name);
        return std::to_string(ColorNumber(color));
    }
    case OptionKind::Charset: {
        const int charset = int(property.number(options));
        if (const auto name = CharsetSymbol(charset))
            return std::string(*name);
        return std::to_string(charset);
    }
    case OptionKind::Integer:
    case OptionKind::Unsigned:
        return std::to_string(property.number(options));
    case OptionKind::String:
        return Quoted(property.text(options));
    case OptionKind::Enumeration:
        return std::string(property.names[std::size_t(property.number(options))]);
    case OptionKind::Boolean:
        return property.number(options) ? "True" : "False";
    case OptionKind::FontStyle: {
        std::string text = "[";
        const Number bits = property.number(options);
        const auto names = FontStyleNames();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (bits & (Number(1) << i)) {
                // A size above 1 means a name already follows the "[", so a separator goes first:
                // bits 3 give the first two names with ", " between them.
                if (text.size() > 1)
                    text += ", ";
                text += names[i];
            }
        return text + "]";
    }
    }
    // Reached only for a kind outside the enumeration.
    return {};
}

} // namespace

// Signature, class name, empty component name, then the name and value of each option not omitted,
// then the two closing zero bytes.
std::string WriteOptionsStream(const Options& options) {
    std::string out(kSignature);
    PutShortString(out, kClassName);
    PutShortString(out, "");
    for (const OptionProperty& property : OptionProperties()) {
        if (OptionOmitted(property, options))
            continue;
        PutShortString(out, property.name);
        PutValue(out, property, options);
    }
    out += char(kNull); // end of the properties
    out += char(kNull); // end of the children
    return out;
}

OptionsStreamResult ReadOptionsStream(std::string_view data, Options& options) {
    // Works on a copy, so a stream refused halfway leaves options untouched.
    Options read = options;
    try {
        StreamCursor cursor(data);
        // Taking no more than data holds means a stream shorter than the signature does not throw;
        // it just fails the comparison.
        if (cursor.Take(std::min(data.size(), kSignature.size())) != kSignature)
            return {false, "not an options file (no TPF0 signature)"};
        const std::string_view className = cursor.ShortString();
        if (className != kClassName)
            return {false,
                    "the stream holds a \"" + std::string(className) + "\", not the options"};
        cursor.ShortString(); // the component's name, empty when written here
        for (;;) {
            const std::string_view name = cursor.ShortString();
            // A zero length byte, the empty name, ends the properties.
            if (name.empty())
                break;
            // The value is decoded before the name is looked up, so the cursor moves past it
            // whether or not the option is known.
            const StreamValue value = cursor.Value();
            // An option a later version added is stepped over rather than costing the user
            // every other option.
            if (const OptionProperty* property = FindOptionProperty(name))
                Apply(*property, value, read);
        }
        // After the properties one more zero byte must close the empty list of children; bytes
        // after it are not read.
        const std::size_t childrenAt = cursor.At();
        if (cursor.Byte() != kNull)
            return {false, "unexpected child components at byte " + std::to_string(childrenAt)};
    } catch (const StreamError& error) {
        return {false, error.what()};
    }
    // Only a stream read through to its end replaces the caller's options.
    options = std::move(read);
    return {};
}

// Lists the same options the stream would hold, skipping those OptionOmitted leaves out of a
// written file.
std::string OptionsListing(const Options& options) {
    std::string text;
    for (const OptionProperty& property : OptionProperties()) {
        if (OptionOmitted(property, options))
            continue;
        text += property.name + " = " + ValueText(property, options) + "\n";
    }
    return text;
}

} // namespace plimo
