#pragma once
// A subscribable sequence of values with the shaping the observers need: remove duplicates,
// drop first, map, filter, debounce on the scheduler and combine latest.

#include "runtime/Scheduler.h"
#include "runtime/Subscription.h"

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace fingora {

template<class T>
class Stream {
public:
    using Sink = std::function<void(const T &)>;
    using Source = std::function<Subscription(Sink)>;

    explicit Stream(Source source) : m_source(std::move(source)) {}

    [[nodiscard]] Subscription sink(Sink sink) const { return m_source(std::move(sink)); }

    Stream removeDuplicates() const
    {
        auto source = m_source;
        return Stream([source](Sink sink) {
            auto last = std::make_shared<std::optional<T>>();
            return source([last, sink = std::move(sink)](const T &value) {
                if (*last && **last == value)
                    return;
                *last = value;
                sink(value);
            });
        });
    }

    Stream dropFirst(int count = 1) const
    {
        auto source = m_source;
        return Stream([source, count](Sink sink) {
            auto left = std::make_shared<int>(count);
            return source([left, sink = std::move(sink)](const T &value) {
                if (*left > 0) {
                    --*left;
                    return;
                }
                sink(value);
            });
        });
    }

    Stream filter(std::function<bool(const T &)> keep) const
    {
        auto source = m_source;
        return Stream([source, keep](Sink sink) {
            return source([keep, sink = std::move(sink)](const T &value) {
                if (keep(value))
                    sink(value);
            });
        });
    }

    template<class F>
    auto map(F fn) const -> Stream<std::decay_t<std::invoke_result_t<F, const T &>>>
    {
        using U = std::decay_t<std::invoke_result_t<F, const T &>>;
        auto source = m_source;
        return Stream<U>([source, fn](typename Stream<U>::Sink sink) {
            return source([fn, sink = std::move(sink)](const T &value) { sink(fn(value)); });
        });
    }

    // Delivers the last value once no new one has come for `seconds`.
    Stream debounce(Scheduler &scheduler, double seconds) const
    {
        auto source = m_source;
        Scheduler *sched = &scheduler;
        return Stream([source, sched, seconds](Sink sink) {
            struct State {
                std::optional<T> pending;
                WorkItem item;
            };
            auto state = std::make_shared<State>();
            std::weak_ptr<State> weak = state;
            state->item = WorkItem(*sched, [weak, sink] {
                auto s = weak.lock();
                if (!s || !s->pending)
                    return;
                T value = std::move(*s->pending);
                s->pending.reset();
                sink(value);
            });
            auto inner = std::make_shared<Subscription>(source([weak, seconds](const T &value) {
                if (auto s = weak.lock()) {
                    s->pending = value;
                    s->item.schedule(seconds);
                }
            }));
            return Subscription([state, inner] {
                inner->cancel();
                state->item.cancel();
            });
        });
    }

private:
    Source m_source;
};

// Emits the latest value of every input whenever any input emits, once all have emitted.
template<class... Ts>
Stream<std::tuple<Ts...>> combineLatest(const Stream<Ts> &...streams)
{
    using Tuple = std::tuple<Ts...>;
    return Stream<Tuple>([streams...](typename Stream<Tuple>::Sink sink) {
        auto latest = std::make_shared<std::tuple<std::optional<Ts>...>>();
        auto emitIfReady = [latest, sink] {
            const bool ready = std::apply([](const auto &...o) { return (o.has_value() && ...); },
                                          *latest);
            if (ready)
                sink(std::apply([](const auto &...o) { return Tuple(*o...); }, *latest));
        };
        auto subs = std::make_shared<std::vector<Subscription>>();
        auto attach = [&]<std::size_t... I>(std::index_sequence<I...>) {
            (subs->push_back(std::get<I>(std::tie(streams...)).sink(
                 [latest, emitIfReady](const auto &value) {
                     std::get<I>(*latest) = value;
                     emitIfReady();
                 })),
             ...);
        };
        attach(std::index_sequence_for<Ts...>{});
        return Subscription([subs] { subs->clear(); });
    });
}

} // namespace fingora
