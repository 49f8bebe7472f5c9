#pragma once
// The typed arrays and the string map the game keeps its lists in. Indexes
// are ints as the game counts them; an index outside the array throws
// std::out_of_range instead of touching memory that is not there. Removing
// shifts the later elements down, so list order is the order of insertion.
#include "fw/CString.h"

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

template <class T> class CArray {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    CArray() = default;
    CArray(std::initializer_list<T> items) : m_items(items) {}

    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }

    const T& GetAt(int i) const { return m_items[Check(i)]; }
    void SetAt(int i, T value) { m_items[Check(i)] = std::move(value); }
    T& ElementAt(int i) { return m_items[Check(i)]; }
    T& operator[](int i) { return m_items[Check(i)]; }
    const T& operator[](int i) const { return m_items[Check(i)]; }

    // Appends and returns the new element's index.
    int Add(T value) {
        m_items.push_back(std::move(value));
        return GetSize() - 1;
    }
    // Inserts count copies before index i; i == GetSize() appends.
    void InsertAt(int i, const T& value, int count = 1) {
        if (i < 0 || i > GetSize() || count < 0)
            throw std::out_of_range("CArray::InsertAt");
        m_items.insert(m_items.begin() + i, static_cast<std::size_t>(count), value);
    }
    // Removes count elements from index i; the rest move down.
    void RemoveAt(int i, int count = 1) {
        if (i < 0 || count < 0 || count > GetSize() - i)
            throw std::out_of_range("CArray::RemoveAt");
        m_items.erase(m_items.begin() + i, m_items.begin() + i + count);
    }
    void RemoveAll() { m_items.clear(); }
    // New elements are value-initialised (0, empty text).
    void SetSize(int size) {
        if (size < 0)
            throw std::out_of_range("CArray::SetSize");
        m_items.resize(static_cast<std::size_t>(size));
    }
    // Appends a copy of every element of other; returns the index of the first.
    int Append(const CArray& other) {
        const int first = GetSize();
        if (&other == this) {
            const std::size_t n = m_items.size();
            m_items.reserve(2 * n);
            for (std::size_t k = 0; k < n; ++k)
                m_items.push_back(m_items[k]);
        } else {
            m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        }
        return first;
    }
    void Copy(const CArray& other) {
        if (&other != this)
            m_items = other.m_items;
    }

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

    friend bool operator==(const CArray& a, const CArray& b) { return a.m_items == b.m_items; }

private:
    std::size_t Check(int i) const {
        if (i < 0 || i >= GetSize())
            throw std::out_of_range("CArray index");
        return static_cast<std::size_t>(i);
    }

    std::vector<T> m_items;
};

class CStringArray : public CArray<CString> {
public:
    using CArray<CString>::CArray;
};

// Text to text, iterated in the order the keys were first added; removing a
// key keeps the order of the others. Keys compare byte for byte.
class CMapStringToString {
public:
    using Entry = std::pair<CString, CString>;
    using const_iterator = std::vector<Entry>::const_iterator;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_entries.empty(); }

    bool Lookup(const CString& key, CString& value) const;
    // Sets the value; a new key goes to the end of the order.
    void SetAt(const CString& key, CString value);
    // The value of the key, added empty when it is not there yet.
    CString& operator[](const CString& key);
    bool RemoveKey(const CString& key);
    void RemoveAll();

    // Entries as (key, value) pairs in insertion order.
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<CString, std::size_t> m_index;
};
