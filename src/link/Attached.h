#pragma once

#include <utility>

// A window's interface as the logic reaches it: the window attached last, or a do-nothing
// stand-in while none is, so no caller checks for null.
template <class Sink, class None> class Attached
{
public:
    template <class... Args>
    explicit Attached(Args &&...noneArgs) : m_none(std::forward<Args>(noneArgs)...)
    {}
    Attached(const Attached &) = delete;
    Attached &operator=(const Attached &) = delete;

    void attach(Sink &sink) { m_sink = &sink; }
    // Only the window attached detaches, so a window going late leaves a newer one in place.
    void detach(const Sink &sink)
    {
        if (m_sink == &sink)
            m_sink = nullptr;
    }
    void clear() { m_sink = nullptr; }
    bool isAttached() const { return m_sink != nullptr; }

    Sink &operator*() const { return m_sink ? *m_sink : m_none; }
    Sink *operator->() const { return &**this; }

private:
    Sink *m_sink = nullptr;
    mutable None m_none;
};
