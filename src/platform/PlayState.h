#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Everything one game reads and writes across its objects: the clock, the random draws, the board's
// and the cutter's game-wide values, the level, the sound switches. Each class keeps its share in a
// record of its own (a default-constructed record is its value at the start of a game), made the
// first time the game asks for it. Each engine owns one, so a new game starts from a fresh state and
// two games in one process (a game and a demo behind its menu) never see each other's.
//
// The game's code reaches the state in play, `Current()`: the newest engine's, or, for as long as a
// `Scope` lasts, the one it names (an engine names its own while it steps, starts a scene or goes).
class PlayState {
public:
    PlayState();
    ~PlayState();
    PlayState(const PlayState&) = delete;
    PlayState& operator=(const PlayState&) = delete;

    static PlayState& Current() { return *current; }
    // From now on the game's code reaches this state.
    void MakeCurrent() { current = this; }

    // This state in play while the scope lasts; the one before comes back after.
    class Scope {
    public:
        explicit Scope(PlayState& state) : outside(current) { current = &state; }
        ~Scope() { current = outside; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        PlayState* outside;
    };

    // Every record back to its value at the start of a game, as in a new state.
    void Clear() { parts.clear(); }

    // The record of type `Part` in this state, default-constructed on first use.
    template <class Part>
    Part& Get() {
        const size_t slot = SlotOf<Part>();
        if (slot >= parts.size() || !parts[slot]) {
            Make<Part>(slot);
        }
        return static_cast<Held<Part>&>(*parts[slot]).value;
    }

private:
    struct Holder {
        virtual ~Holder() = default;
    };
    template <class Part>
    struct Held : Holder {
        Part value{};
    };

    static size_t NextSlot();
    template <class Part>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }
    template <class Part>
    void Make(size_t slot) {
        if (slot >= parts.size()) {
            parts.resize(slot + 1);
        }
        parts[slot] = std::make_unique<Held<Part>>();
    }

    static PlayState outsideAnyGame;  // the oldest, in play while no other is, as for code with no engine
    static PlayState* current;
    // Every state alive, oldest first: when the one in play goes, the newest of the others takes over.
    static PlayState* newest;
    PlayState* older = nullptr;
    PlayState* newer = nullptr;
    std::vector<std::unique_ptr<Holder>> parts;
};

// A game-wide value that reads and writes the field of the state in play: declared as a static member
// under the name the game uses for it (`static inline PlayField<&PlayPart::Score> Score;`), it is used
// like the variable it stands for; a record's members are reached with `->`, and `*` gives the value
// where a deduced type needs it. It cannot be copied, so a copy taken for later is always of the value
// (`const int before = Player::Score;`), never of the name.
template <auto Member>
class PlayField;

template <class Part, class T, T Part::*Member>
class PlayField<Member> {
    static constexpr bool kHandle = requires(T& t) { t.operator->(); };

public:
    PlayField() = default;
    PlayField(const PlayField&) = delete;
    PlayField& operator=(const PlayField&) = delete;

    operator T&() const { return InPlay(); }  // NOLINT: implicit on purpose, like the variable
    // A record's members; for a handle (a `Ref`), what it points to, as the handle itself would.
    decltype(auto) operator->() const {
        if constexpr (kHandle) {
            return InPlay().operator->();
        } else {
            return &InPlay();
        }
    }
    decltype(auto) operator*() const {
        if constexpr (kHandle) {
            return *InPlay();
        } else {
            return InPlay();
        }
    }
    auto Get() const requires kHandle { return InPlay().Get(); }
    explicit operator bool() const requires kHandle { return static_cast<bool>(InPlay()); }

    // A value of another type converts at the caller, where a narrowing warning points at it.
    T& operator=(const T& value) const { return InPlay() = value; }
    T& operator=(T&& value) const { return InPlay() = static_cast<T&&>(value); }
    template <class U>
    T& operator+=(const U& value) const {
        return InPlay() += value;
    }
    template <class U>
    T& operator-=(const U& value) const {
        return InPlay() -= value;
    }
    template <class U>
    T& operator*=(const U& value) const {
        return InPlay() *= value;
    }
    template <class U>
    T& operator/=(const U& value) const {
        return InPlay() /= value;
    }
    T& operator++() const { return ++InPlay(); }
    T& operator--() const { return --InPlay(); }
    T operator++(int) const { return InPlay()++; }
    T operator--(int) const { return InPlay()--; }

private:
    static T& InPlay() { return PlayState::Current().Get<Part>().*Member; }
};
