#pragma once
// Parsed tables as flat arrays of plain values, the form tables.bin holds (core/tablefile.h).
// An array views either a mapped tables.bin, which lives as long as the program, or values of
// its own, filled when the table was parsed; lookups are the same either way, and a copy of a
// table shares the values of the original, which nothing changes once the table is loaded.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hmf::core {

template <typename T> class FlatArray
{
    static_assert(std::is_trivially_copyable_v<T>, "a flat array holds plain values");

  public:
    void assign(std::vector<T> values)
    {
        auto own = std::make_shared<const std::vector<T>>(std::move(values));
        m_view = *own;
        m_own = std::move(own);
    }
    // Values that outlive the array (a mapped tables.bin).
    void lend(std::span<const T> values)
    {
        m_own.reset();
        m_view = values;
    }
    std::span<const T> view() const { return m_view; }
    const T* data() const { return m_view.data(); }
    std::size_t size() const { return m_view.size(); }
    bool empty() const { return m_view.empty(); }
    const T& operator[](std::size_t i) const { return m_view[i]; }
    const T* begin() const { return m_view.data(); }
    const T* end() const { return m_view.data() + m_view.size(); }

  private:
    std::shared_ptr<const std::vector<T>> m_own;
    std::span<const T> m_view;
};

// Where a text lies in the text of its table (TextBlob).
struct TextPiece
{
    std::uint32_t start = 0;
    std::uint32_t length = 0;
};

// The texts of a table end to end, so that its entries are plain values.
class TextBlob
{
  public:
    TextPiece add(std::string_view text)
    {
        const TextPiece piece{static_cast<std::uint32_t>(m_building.size()),
                              static_cast<std::uint32_t>(text.size())};
        m_building.append(text);
        return piece;
    }
    void clear() { *this = TextBlob(); }
    void finish()
    {
        chars.assign(std::vector<char>(m_building.begin(), m_building.end()));
        m_building = {};
    }
    // Empty for a piece that does not lie within the text.
    std::string_view view(TextPiece piece) const
    {
        const std::string_view all = chars.empty() ? std::string_view(m_building)
                                                   : std::string_view(chars.data(), chars.size());
        if (piece.start > all.size() || piece.length > all.size() - piece.start)
            return {};
        return all.substr(piece.start, piece.length);
    }

    FlatArray<char> chars;

  private:
    std::string m_building;
};

// Values by character. Every character of the tables lies in the Basic Multilingual Plane (GBK
// has no other), so an index of the code points from the lowest to the highest the map holds
// finds a value with one load.
template <typename T> class CharMap
{
  public:
    // While a table is parsed: adds a value (or replaces it, when `replace`), then finish().
    // False when the character had a value already.
    bool add(char32_t cp, const T& value, bool replace = false)
    {
        if (cp >= kPlane)
            return false;
        if (m_building.empty())
            m_building.resize(kPlane);
        std::uint32_t& slot = m_building[cp];
        if (slot) {
            if (replace)
                m_values[slot - 1] = value;
            return false;
        }
        m_values.push_back(value);
        slot = static_cast<std::uint32_t>(m_values.size());
        return true;
    }
    void clear() { *this = CharMap(); }
    void finish()
    {
        std::uint32_t low = 0, high = 0;
        for (std::uint32_t cp = 0; cp < m_building.size(); ++cp)
            if (m_building[cp]) {
                low = high == 0 ? cp : low;
                high = cp + 1;
            }
        first = low;
        places.assign(
            std::vector<std::uint32_t>(m_building.begin() + low, m_building.begin() + high));
        values.assign(std::move(m_values));
        m_building = {};
        m_values = {};
    }

    const T* find(char32_t cp) const
    {
        const std::size_t at = cp - first; // wraps below the first
        const std::uint32_t slot = at < places.size() ? places[at] : 0;
        return slot && slot <= values.size() ? &values[slot - 1] : nullptr;
    }
    std::size_t size() const { return values.size(); }
    bool empty() const { return values.empty(); }
    template <typename F> void forEach(F&& f) const
    {
        for (std::size_t i = 0; i < places.size(); ++i)
            if (const T* value = find(first + static_cast<char32_t>(i)))
                f(first + static_cast<char32_t>(i), *value);
    }

    std::uint32_t first = 0;         // the code point of places[0]
    FlatArray<std::uint32_t> places; // value number + 1 of each code point, 0 for none
    FlatArray<T> values;

  private:
    static constexpr std::uint32_t kPlane = 0x10000;
    std::vector<std::uint32_t> m_building;
    std::vector<T> m_values;
};

// The form of a table in tables.bin: its flat arrays and plain values one after another, each
// array its count and then its values, every item at a multiple of 8 bytes from the start.
class FlatWriter
{
  public:
    template <typename... T> void operator()(const T&... items) { (put(items), ...); }
    const std::string& bytes() const { return m_out; }

  private:
    template <typename T> void put(const T& v)
    {
        if constexpr (requires(FlatWriter & w) { T::arrays(w, v); }) {
            T::arrays(*this, v);
        } else {
            static_assert(std::has_unique_object_representations_v<T>);
            m_out.append(reinterpret_cast<const char*>(&v), sizeof v);
            m_out.append((8 - m_out.size() % 8) % 8, '\0');
        }
    }
    template <typename T> void put(const FlatArray<T>& a)
    {
        // Without padding, whose bytes nothing sets: equal tables write equal forms.
        static_assert(std::has_unique_object_representations_v<T>);
        put(static_cast<std::uint64_t>(a.size()));
        m_out.append(a.size() * sizeof(T), '\0');
        if (!a.empty())
            std::memcpy(m_out.data() + m_out.size() - a.size() * sizeof(T), a.data(),
                        a.size() * sizeof(T));
        m_out.append((8 - m_out.size() % 8) % 8, '\0');
    }
    template <typename T> void put(const CharMap<T>& m) { (*this)(m.first, m.places, m.values); }
    void put(const TextBlob& t) { put(t.chars); }

    std::string m_out;
};

// Reads what FlatWriter wrote, every read bounds-checked: a form that ends early or holds a count
// beyond its end fails. A reader that may `lend` gives arrays its bytes instead of copies, for a
// form that outlives them.
class FlatReader
{
  public:
    FlatReader(std::string_view bytes, bool lend) : m_bytes(bytes), m_lend(lend) {}
    template <typename... T> void operator()(T&... items) { (get(items), ...); }
    bool finished() const { return !m_failed && m_at == m_bytes.size(); }

  private:
    bool take(void* into, std::size_t n)
    {
        m_failed = m_failed || m_bytes.size() - m_at < n;
        if (!m_failed && n)
            std::memcpy(into, m_bytes.data() + m_at, n);
        m_at += m_failed ? 0 : n;
        return !m_failed;
    }
    template <typename T> void get(T& v)
    {
        if constexpr (requires(FlatReader & r) { T::arrays(r, v); }) {
            T::arrays(*this, v);
        } else if (take(&v, sizeof v)) {
            skipPadding();
        }
    }
    // Every item is padded to a multiple of 8 bytes: a form cut within the padding is cut short.
    void skipPadding()
    {
        const std::size_t pad = (8 - m_at % 8) % 8;
        m_failed = m_failed || m_bytes.size() - m_at < pad;
        m_at += m_failed ? 0 : pad;
    }
    template <typename T> void get(FlatArray<T>& a)
    {
        std::uint64_t n = 0;
        if (!take(&n, sizeof n) || n > (m_bytes.size() - m_at) / sizeof(T)) {
            m_failed = true;
            return;
        }
        const char* at = m_bytes.data() + m_at;
        if (m_lend && reinterpret_cast<std::uintptr_t>(at) % alignof(T) == 0) {
            a.lend({reinterpret_cast<const T*>(at), static_cast<std::size_t>(n)});
        } else {
            std::vector<T> values(n);
            if (n != 0) // an empty vector's data() may be null, which memcpy must not see
                std::memcpy(values.data(), at, n * sizeof(T));
            a.assign(std::move(values));
        }
        m_at += n * sizeof(T);
        skipPadding();
    }
    template <typename T> void get(CharMap<T>& m) { (*this)(m.first, m.places, m.values); }
    void get(TextBlob& t) { get(t.chars); }

    std::string_view m_bytes;
    std::size_t m_at = 0;
    bool m_lend;
    bool m_failed = false;
};

} // namespace hmf::core
