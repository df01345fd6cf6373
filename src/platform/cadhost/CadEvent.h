#pragma once
#include <functional>
#include <map>

namespace cadhost {

// An event of the CAD application: handlers are called in the order they
// were connected and return 0, as the application's notifications expect.
template <class... Args>
class CadEvent {
public:
    using Handler = std::function<int(Args...)>;

    int Connect(Handler handler)
    {
        m_handlers.emplace(++m_lastId, std::move(handler));
        return m_lastId;
    }
    void Disconnect(int id) { m_handlers.erase(id); }

    void Raise(Args... args)
    {
        // A handler may disconnect itself or others while running.
        const auto handlers = m_handlers;
        for (const auto& entry : handlers)
            entry.second(args...);
    }

private:
    std::map<int, Handler> m_handlers;
    int m_lastId = 0;
};

} // namespace cadhost
