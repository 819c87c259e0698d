#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QObject;

// One question to the file system of a card (a statvfs, a stat, a look at its
// image), asked off the caller's thread: a card or reader that stops
// answering blocks that call and nothing else. The answer comes back on the
// caller's thread through its event loop, or no answer once
// Environment::cardAnswerMs has passed. A call that never returns stays on a
// thread of a pool that nobody waits for, not even the program's exit. Until
// it returns, every further call on that card gets no answer at once, so a
// hung card holds one thread, not one per poll.
class CardCall
{
public:
    // `card` is the card's root path. Called on the thread of `context`,
    // which runs an event loop; `done` runs there once, and never after
    // `context` is gone.
    template <typename T>
    static void start(const QString& card, QObject* context, std::function<T()> call,
                      std::function<void(std::optional<T> answer)> done)
    {
        // Written by the call, read by `done` only after the call has returned.
        auto answer = std::make_shared<std::optional<T>>();
        run(card, context, [call = std::move(call), answer]() { *answer = call(); },
            [answer, done = std::move(done)](bool answered) { done(answered ? *answer : std::nullopt); });
    }

private:
    static void run(const QString& card, QObject* context, std::function<void()> call,
                    std::function<void(bool answered)> done);
};
