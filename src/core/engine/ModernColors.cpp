/*
 * Parses one upper-cased CSS color function and turns it into 8-bit sRGB. ReadModernColorFunction
 * finds the name and the text between the parentheses, SplitArguments cuts that text into words
 * and an optional alpha, and ReadComponent and Value turn each word into a number. The converter
 * for that function (HSL, HWB, Lab, Oklab, their polar forms, or a color() space) then yields sRGB
 * values, which ToByte clips into 0..255. Conversion matrices are derived from chromaticities at
 * first use and kept in function-local statics. Every path except Oklab, HSL and HWB passes
 * through D65 XYZ before the sRGB encoding.
 */
#include "core/engine/ModernColors.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace plimo {

namespace {

using Vec = std::array<double, 3>;
using Mat = std::array<Vec, 3>;

Vec Mul(const Mat& m, const Vec& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// Plain 3x3 product a·b, so Mul(Mul(a, b), v) equals Mul(a, Mul(b, v)) and a chain of conversions
// can be folded into one matrix.
Mat Mul(const Mat& a, const Mat& b) {
    Mat r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return r;
}

// Inverse by the adjugate: A, B and C are the cofactors of the first row, det expands along that
// row, and each entry is a transposed cofactor over det. The matrix must be invertible, since det
// is a divisor.
Mat Inverse(const Mat& m) {
    const double a = m[0][0], b = m[0][1], c = m[0][2];
    const double d = m[1][0], e = m[1][1], f = m[1][2];
    const double g = m[2][0], h = m[2][1], i = m[2][2];
    const double A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const double det = a * A + b * B + c * C;
    return {{{A / det, -(b * i - c * h) / det, (b * f - c * e) / det},
             {B / det, (a * i - c * g) / det, -(a * f - c * d) / det},
             {C / det, -(a * h - b * g) / det, (a * e - b * d) / det}}};
}

// XYZ of a chromaticity x, y scaled to Y = 1; for D65 (0.3127, 0.3290) that is about (0.9505, 1,
// 1.0891).
Vec WhiteOf(double x, double y) {
    return {x / y, 1.0, (1.0 - x - y) / y};
}

// The D50 and D65 whites in XYZ with Y = 1; Lab is relative to D50 and sRGB to D65.
const Vec D50 = WhiteOf(0.3457, 0.3585);
const Vec D65 = WhiteOf(0.3127, 0.3290);

// The linear RGB to XYZ matrix of a color space, worked out from the chromaticities of its
// primaries and white point (the standard derivation), so that no table of decimals can
// carry a typing error.
Mat RgbToXyz(double rx, double ry, double gx, double gy, double bx, double by, const Vec& white) {
    const Vec r = WhiteOf(rx, ry), g = WhiteOf(gx, gy), b = WhiteOf(bx, by);
    const Mat primaries = {{{r[0], g[0], b[0]}, {r[1], g[1], b[1]}, {r[2], g[2], b[2]}}};
    // Each primary's XYZ at Y = 1 is a column, and s scales the columns so that full red, green
    // and blue together, RGB (1, 1, 1), map exactly onto the white.
    const Vec s = Mul(Inverse(primaries), white);
    Mat m = primaries;
    for (auto& row : m)
        for (int j = 0; j < 3; ++j)
            row[j] *= s[j];
    return m;
}

// Bradford chromatic adaptation from D50 to D65.
Mat D50ToD65() {
    const Mat bradford = {
        {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
    // Both whites go into the Bradford cone space. Each cone response is scaled by to/from and the
    // result is taken back through the inverse, so D50-relative XYZ maps onto D65 and D50 itself
    // lands exactly on D65.
    const Vec from = Mul(bradford, D50), to = Mul(bradford, D65);
    const Mat scale = {{{to[0] / from[0], 0, 0}, {0, to[1] / from[1], 0}, {0, 0, to[2] / from[2]}}};
    return Mul(Inverse(bradford), Mul(scale, bradford));
}

const Mat& SrgbToXyz() {
    // Built once at first call from the sRGB primaries with the D65 white; XyzToSrgb inverts it,
    // also only once.
    static const Mat m = RgbToXyz(0.64, 0.33, 0.30, 0.60, 0.15, 0.06, D65);
    return m;
}
const Mat& XyzToSrgb() {
    static const Mat m = Inverse(SrgbToXyz());
    return m;
}

// Applies a transfer curve to the magnitude and keeps the sign, so negative out-of-range channels
// mirror the curve instead of reaching pow with a negative base.
double Signed(double v, double (*f)(double)) {
    return v < 0 ? -f(-v) : f(v);
}
// Encoded sRGB to linear light: linear up to 0.04045 and the 2.4 power curve above it; SrgbEncode
// inverts this, with its break at 0.0031308 in linear light.
double SrgbDecode(double v) {
    return Signed(
        v, [](double a) { return a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4); });
}
double SrgbEncode(double v) {
    return Signed(v, [](double a) {
        return a <= 0.0031308 ? a * 12.92 : 1.055 * std::pow(a, 1 / 2.4) - 0.055;
    });
}

Vec XyzD65ToSrgb(const Vec& xyz) {
    // Linear values outside 0..1 pass through the matrix and the encoding untouched; only ToByte
    // clips them.
    Vec rgb = Mul(XyzToSrgb(), xyz);
    for (double& c : rgb)
        c = SrgbEncode(c);
    return rgb;
}

// CIE Lab to D50-relative XYZ. Kappa and epsilon choose between the cube and the linear segment
// near black, and lightness has its own test, L > kappa·epsilon = 8. For L = 50, a = b = 0: fy =
// 66/116 ≈ 0.569 and yr ≈ 0.184.
Vec LabToXyzD50(double l, double a, double b) {
    constexpr double kappa = 24389.0 / 27.0, epsilon = 216.0 / 24389.0;
    const double fy = (l + 16) / 116, fx = a / 500 + fy, fz = fy - b / 200;
    const double xr = fx * fx * fx > epsilon ? fx * fx * fx : (116 * fx - 16) / kappa;
    const double yr = l > kappa * epsilon ? fy * fy * fy : l / kappa;
    const double zr = fz * fz * fz > epsilon ? fz * fz * fz : (116 * fz - 16) / kappa;
    return {xr * D50[0], yr * D50[1], zr * D50[2]};
}

Vec LabToSrgb(double l, double a, double b) {
    // Lab's D50 XYZ must be adapted to D65 before the sRGB matrix; the adaptation matrix is built
    // once.
    static const Mat adapt = D50ToD65();
    return XyzD65ToSrgb(Mul(adapt, LabToXyzD50(l, a, b)));
}

// Oklab goes to linear sRGB through the cubed cone responses L, M and S, without passing through
// XYZ; the result is then sRGB-encoded like the other paths.
Vec OklabToSrgb(double l, double a, double b) {
    const double l_ = l + 0.3963377774 * a + 0.2158037573 * b;
    const double m_ = l - 0.1055613458 * a - 0.0638541728 * b;
    const double s_ = l - 0.0894841775 * a - 1.2914855480 * b;
    const double L = l_ * l_ * l_, M = m_ * m_ * m_, S = s_ * s_ * s_;
    Vec rgb = {4.0767416621 * L - 3.3077115913 * M + 0.2309699292 * S,
               -1.2684380046 * L + 2.6097574011 * M - 0.3413193965 * S,
               -0.0041960863 * L - 0.7034186147 * M + 1.7076147010 * S};
    for (double& c : rgb)
        c = SrgbEncode(c);
    return rgb;
}

// One channel of the HSL formula. n picks the channel (0 red, 8 green, 4 blue), k is the hue
// position in twelfths of the circle, and the ramp is clamped to -1..1. For hue 0, s 1, l 0.5: a =
// 0.5; red has k = 0, ramp -1, value 1; green and blue have ramp 1, value 0.
double HueToRgb(double h, double s, double l, int n) {
    const double k = std::fmod(n + h / 30, 12);
    const double a = s * std::min(l, 1 - l);
    return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
}

Vec HslToSrgb(double hue, double s, double l) {
    // fmod keeps the sign of its input, so -30 stays -30 and the next step makes it 330.
    hue = std::fmod(hue, 360);
    if (hue < 0)
        hue += 360;
    return {HueToRgb(hue, s, l, 0), HueToRgb(hue, s, l, 8), HueToRgb(hue, s, l, 4)};
}

Vec HwbToSrgb(double hue, double white, double black) {
    // When white and black add up to 1 or more they are normalized against each other into a gray:
    // 0.6 and 0.6 give 0.5.
    if (white + black >= 1) {
        const double gray = white / (white + black);
        return {gray, gray, gray};
    }
    // The pure hue at full saturation and half lightness is scaled by what white and black leave,
    // then lifted by white.
    Vec rgb = HslToSrgb(hue, 1, 0.5);
    for (double& c : rgb)
        c = c * (1 - white - black) + white;
    return rgb;
}

// One component: a number, a percentage, an angle (in degrees) or "none".
struct Component {
    // None stands for the keyword and carries value 0; Angle values are already converted to
    // degrees.
    enum class Unit { Number, Percent, Angle, None } unit;
    double value;
};

// The whole token must match, so "12PX" fails. The mantissa needs at least one digit, so "." and
// "E5" are refused. Only an upper-case E starts an exponent, as the input arrives upper-cased, and
// an E with no digits after it, or only a sign, fails.
bool ReadNumber(std::string_view s, double& value) {
    // CSS numbers only: digits with one optional point and exponent; no "inf" or hex.
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t start = i;
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, digits = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, digits = true;
    }
    if (!digits)
        return false;
    if (i < s.size() && s[i] == 'E') {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (i >= s.size())
            return false;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
    }
    if (i != s.size())
        return false;
    // from_chars takes no leading "+" and reads the point whatever the locale says.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    std::string copy(first, s.data() + s.size());
    // A bare leading point gets a zero: ".5" is read as "0.5" and "-.5" as "-0.5".
    if (copy.size() > 1 && copy[0] == '.')
        copy.insert(0, "0");
    if (copy.size() > 2 && copy[0] == '-' && copy[1] == '.')
        copy.insert(1, "0");
    (void)start;
    const auto [end, ec] = std::from_chars(copy.data(), copy.data() + copy.size(), value);
    // Range errors and non-finite results are refused, so "1E999" fails rather than giving
    // infinity.
    return ec == std::errc() && end == copy.data() + copy.size() && std::isfinite(value);
}

// NONE is tested first, then a trailing % for a percentage, then the angle suffixes, and otherwise
// a bare number. GRAD is listed before RAD, so "100GRAD" is 90 degrees rather than a failed read
// of "100G"; "0.5TURN" gives 180.
std::optional<Component> ReadComponent(std::string_view token) {
    if (token == "NONE")
        return Component{Component::Unit::None, 0};
    double v = 0;
    if (!token.empty() && token.back() == '%') {
        if (!ReadNumber(token.substr(0, token.size() - 1), v))
            return std::nullopt;
        return Component{Component::Unit::Percent, v};
    }
    static constexpr std::pair<std::string_view, double> angles[] = {
        {"DEG", 1.0}, {"GRAD", 0.9}, {"RAD", 180.0 / std::numbers::pi}, {"TURN", 360.0}};
    for (const auto& [unit, factor] : angles)
        if (token.size() > unit.size() && token.substr(token.size() - unit.size()) == unit) {
            if (!ReadNumber(token.substr(0, token.size() - unit.size()), v))
                return std::nullopt;
            return Component{Component::Unit::Angle, v * factor};
        }
    if (!ReadNumber(token, v))
        return std::nullopt;
    return Component{Component::Unit::Number, v};
}

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The arguments of one function: the tokens before "/" and the alpha after it, if any.
struct Arguments {
    std::vector<std::string_view> words;
    std::optional<std::string_view> alpha;
    // Set for comma-separated arguments; the caller then accepts only rgb, rgba, hsl and hsla.
    bool commas = false;
};

// Comma syntax: each part must be non-empty and free of inner blanks, a slash is refused, and a
// fourth part becomes the alpha, so "255, 0, 0, 0.5" gives three words and alpha 0.5. Space
// syntax: tokens end at blanks or '/', the slash may touch its neighbours, it may occur only once,
// and exactly one token must follow it.
std::optional<Arguments> SplitArguments(std::string_view inner) {
    Arguments args;
    if (inner.find(',') != std::string_view::npos) {
        args.commas = true;
        if (inner.find('/') != std::string_view::npos)
            return std::nullopt;
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = inner.find(',', start);
            // At the last part comma is npos, and npos - start still reaches the end of inner.
            const std::string_view part = Trim(inner.substr(start, comma - start));
            if (part.empty())
                return std::nullopt;
            for (char c : part)
                if (IsBlank(c))
                    return std::nullopt;
            args.words.push_back(part);
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
        if (args.words.size() == 4) {
            args.alpha = args.words.back();
            args.words.pop_back();
        }
        return args;
    }
    std::vector<std::string_view>* target = &args.words;
    std::vector<std::string_view> after;
    bool slash = false;
    std::size_t i = 0;
    while (i < inner.size()) {
        if (IsBlank(inner[i])) {
            ++i;
            continue;
        }
        if (inner[i] == '/') {
            if (slash)
                return std::nullopt;
            slash = true;
            target = &after;
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < inner.size() && !IsBlank(inner[j]) && inner[j] != '/')
            ++j;
        target->push_back(inner.substr(i, j - i));
        i = j;
    }
    if (slash) {
        if (after.size() != 1)
            return std::nullopt;
        args.alpha = after.front();
    }
    return args;
}

// A number as is, a percentage scaled so that 100% gives percentScale, "none" as 0; an
// angle only where allowed.
std::optional<double> Value(const Component& c, double percentScale, bool angleAllowed = false) {
    switch (c.unit) {
    case Component::Unit::None:
        return 0.0;
    case Component::Unit::Percent:
        // With scale 255, as for rgb channels, 50% gives 127.5; with scale 1, 50% gives 0.5.
        return c.value / 100 * percentScale;
    case Component::Unit::Angle:
        return angleAllowed ? std::optional<double>(c.value) : std::nullopt;
    default:
        return c.value;
    }
}

// !(unit > 0) also catches NaN, which becomes 0. A value of 0.5 gives lround(127.5) = 128, and
// anything from 1 up gives 255.
std::uint8_t ToByte(double unit) {
    if (!(unit > 0))
        return 0;
    if (unit >= 1)
        return 255;
    return static_cast<std::uint8_t>(std::lround(unit * 255));
}

struct ColorSpace {
    std::string_view name;
    double (*decode)(double);
    Mat toXyz; // to XYZ with the space's own white
    // True where toXyz yields D50-relative XYZ, which ColorFunction then adapts to D65.
    bool d50;
};

double Identity(double v) {
    return v;
}
double A98Decode(double v) {
    return Signed(v, [](double a) { return std::pow(a, 563.0 / 256.0); });
}
double ProPhotoDecode(double v) {
    return Signed(v, [](double a) { return a <= 16.0 / 512.0 ? a / 16 : std::pow(a, 1.8); });
}
double Rec2020Decode(double v) {
    return Signed(v, [](double a) {
        constexpr double alpha = 1.09929682680944, beta = 0.018053968510807;
        return a < beta * 4.5 ? a / 4.5 : std::pow((a + alpha - 1) / alpha, 1 / 0.45);
    });
}

// Built once at first call. XYZ and XYZ-D65 share the identity without adaptation, while XYZ-D50
// is adapted. DISPLAY-P3 reuses the sRGB transfer curve with its own primaries. Names are upper
// case to match the upper-cased input.
const std::vector<ColorSpace>& ColorSpaces() {
    const Mat identity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    static const std::vector<ColorSpace> spaces = {
        {"SRGB", SrgbDecode, SrgbToXyz(), false},
        {"SRGB-LINEAR", Identity, SrgbToXyz(), false},
        {"DISPLAY-P3", SrgbDecode, RgbToXyz(0.680, 0.320, 0.265, 0.690, 0.150, 0.060, D65), false},
        {"A98-RGB", A98Decode, RgbToXyz(0.64, 0.33, 0.21, 0.71, 0.15, 0.06, D65), false},
        {"PROPHOTO-RGB", ProPhotoDecode,
         RgbToXyz(0.734699, 0.265301, 0.159597, 0.840403, 0.036598, 0.000105, D50), true},
        {"REC2020", Rec2020Decode, RgbToXyz(0.708, 0.292, 0.170, 0.797, 0.131, 0.046, D65), false},
        {"XYZ", Identity, identity, false},
        {"XYZ-D65", Identity, identity, false},
        {"XYZ-D50", Identity, identity, true},
    };
    return spaces;
}

// words[0] names the space and the other three are channels. Percentages scale to 1, so 50% is
// 0.5, Value refuses angles, and each channel is decoded to linear light before the matrix.
std::optional<Vec> ColorFunction(const std::vector<std::string_view>& words) {
    if (words.size() != 4)
        return std::nullopt;
    const ColorSpace* space = nullptr;
    for (const ColorSpace& s : ColorSpaces())
        if (s.name == words[0])
            space = &s;
    if (!space)
        return std::nullopt;
    Vec linear{};
    for (int i = 0; i < 3; ++i) {
        const auto c = ReadComponent(words[std::size_t(i) + 1]);
        if (!c)
            return std::nullopt;
        const auto v = Value(*c, 1.0);
        if (!v)
            return std::nullopt;
        linear[std::size_t(i)] = space->decode(*v);
    }
    Vec xyz = Mul(space->toXyz, linear);
    if (space->d50) {
        static const Mat adapt = D50ToD65();
        xyz = Mul(adapt, xyz);
    }
    return XyzD65ToSrgb(xyz);
}

} // namespace

std::optional<SrgbColor> ReadModernColorFunction(std::string_view upper) {
    // Rejected unless a '(' is present and the text ends in ')'; inner is everything between the
    // first '(' and that final ')'.
    const std::size_t open = upper.find('(');
    if (open == std::string_view::npos || upper.back() != ')')
        return std::nullopt;
    const std::string_view name = upper.substr(0, open);
    const std::string_view inner = upper.substr(open + 1, upper.size() - open - 2);
    // Nested functions (var(), calc()) are not worked out: such a value is no color here.
    if (inner.find_first_of("()") != std::string_view::npos)
        return std::nullopt;
    const auto args = SplitArguments(inner);
    if (!args)
        return std::nullopt;
    const bool rgb = name == "RGB" || name == "RGBA";
    const bool hsl = name == "HSL" || name == "HSLA";
    // Comma syntax is accepted only for rgb and hsl, so "LAB(1, 2, 3)" is no color.
    if (args->commas && !rgb && !hsl)
        return std::nullopt;

    // Alpha defaults to opaque, and Kind stays Other for every function except rgb.
    SrgbColor result{0, 0, 0, 255, SrgbColor::Kind::Other};
    if (args->alpha) {
        const auto a = ReadComponent(*args->alpha);
        // An alpha percentage scales to 1, so 50% gives 0.5 and byte 128; an angle as alpha fails.
        const auto v = a ? Value(*a, 1.0) : std::nullopt;
        if (!v)
            return std::nullopt;
        result.alpha = ToByte(*v);
    }

    std::optional<Vec> srgb;
    if (name == "COLOR") {
        srgb = ColorFunction(args->words);
    } else {
        if (args->words.size() != 3)
            return std::nullopt;
        std::array<Component, 3> c{};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto read = ReadComponent(args->words[i]);
            if (!read)
                return std::nullopt;
            c[i] = *read;
        }
        auto v = [&](std::size_t i, double scale, bool angle = false) {
            return Value(c[i], scale, angle);
        };
        if (rgb) {
            // Numbers are on 0..255 and percentages are scaled to it, then everything is divided
            // back to 0..1; 255 and 100% both give 1.
            const auto r = v(0, 255), g = v(1, 255), b = v(2, 255);
            if (!r || !g || !b)
                return std::nullopt;
            srgb = Vec{*r / 255, *g / 255, *b / 255};
            result.kind = c[0].unit == Component::Unit::Percent ? SrgbColor::Kind::Percentage
                                                                : SrgbColor::Kind::Decimal;
        } else if (hsl || name == "HWB") {
            // Hue may be a number or an angle, both in degrees; a percentage hue is refused below.
            // Saturation and lightness, or whiteness and blackness for hwb, read 50% as 0.5
            // through scale 1.
            const auto h = v(0, 0, true), s = v(1, 1), l = v(2, 1);
            // A bare number for saturation and lightness counts as a percentage.
            auto fraction = [&](std::size_t i, double x) {
                return c[i].unit == Component::Unit::Number ? x / 100 : x;
            };
            if (!h || !s || !l || c[0].unit == Component::Unit::Percent)
                return std::nullopt;
            // Clamped to 0..1, so 120% saturation counts as full; for hwb, a and b are white and
            // black.
            const double a = std::clamp(fraction(1, *s), 0.0, 1.0);
            const double b = std::clamp(fraction(2, *l), 0.0, 1.0);
            srgb = hsl ? HslToSrgb(*h, a, b) : HwbToSrgb(*h, a, b);
        } else if (name == "LAB" || name == "OKLAB") {
            const bool ok = name == "OKLAB";
            // 100% means 100 for Lab lightness and 1 for Oklab lightness; for a and b it means 125
            // and 0.4.
            const auto l = v(0, ok ? 1.0 : 100.0), a = v(1, ok ? 0.4 : 125.0),
                       b = v(2, ok ? 0.4 : 125.0);
            if (!l || !a || !b)
                return std::nullopt;
            srgb = ok ? OklabToSrgb(*l, *a, *b) : LabToSrgb(*l, *a, *b);
        } else if (name == "LCH" || name == "OKLCH") {
            const bool ok = name == "OKLCH";
            // Percent chroma: 100% is 150 for LCH and 0.4 for OKLCH. Hue is a number or an angle
            // in degrees, never a percentage.
            const auto l = v(0, ok ? 1.0 : 100.0), ch = v(1, ok ? 0.4 : 150.0), h = v(2, 0, true);
            if (!l || !ch || !h || c[2].unit == Component::Unit::Percent)
                return std::nullopt;
            const double radians = *h * std::numbers::pi / 180;
            // Negative chroma is taken as 0, and the hue then rotates the chroma into a and b:
            // oklch(0.5 0.1 90deg) gives a ≈ 0 and b = 0.1.
            const double chroma = std::max(0.0, *ch);
            const double a = chroma * std::cos(radians), b = chroma * std::sin(radians);
            srgb = ok ? OklabToSrgb(*l, a, b) : LabToSrgb(*l, a, b);
        } else {
            return std::nullopt;
        }
    }
    // color() with an unknown space or a bad channel leaves srgb empty.
    if (!srgb)
        return std::nullopt;
    // Out-of-gamut channels are clipped here, each on its own.
    result.red = ToByte((*srgb)[0]);
    result.green = ToByte((*srgb)[1]);
    result.blue = ToByte((*srgb)[2]);
    return result;
}

} // namespace plimo
