#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace tw {

/// A list that each frame fills again. Clearing it keeps its room, and making room sets no values, so a frame pays
/// only for what it writes.
template <class T>
class FrameArray {
public:
    void Clear() { m_size = 0; }
    /// Room for `count` more at the end, for the caller to write. Pointers into the array hold until the next call.
    T* Extend(size_t count) {
        if (m_size + count > m_storage.size()) m_storage.resize(std::max(m_size + count, 2 * m_storage.size()));
        T* const first = m_storage.data() + m_size;
        m_size += count;
        return first;
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* data() { return m_storage.data(); }
    const T* data() const { return m_storage.data(); }
    T& operator[](size_t index) { return m_storage[index]; }
    const T& operator[](size_t index) const { return m_storage[index]; }
    operator std::span<const T>() const { return {m_storage.data(), m_size}; }

private:
    std::vector<T> m_storage;
    size_t m_size = 0;
};

}  // namespace tw
