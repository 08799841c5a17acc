// Timed routines: C++20 coroutines that a component starts and owns. A routine
// suspends on one of the waits below and the scene resumes it later on the
// main loop. This is the only header that includes <coroutine>.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace cove {

class Scene;
class Component;
struct RoutineState;

enum class WaitKind { None, Frame, FixedStep, Seconds, Until, While, Routine };

// What a suspended routine waits for; the scheduler reads it.
struct Wait {
  WaitKind kind = WaitKind::None;
  double until = 0;        // scene time for Seconds
  long long frame = 0;     // the frame the wait began (no resume in that frame)
  long long fixedStep = 0; // the physics step count the wait began at
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> child;
};

class Routine {
 public:
  struct promise_type {
    Wait wait;
    Scene* scene = nullptr;
    RoutineState* state = nullptr;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // The game's rules throw nothing; a throw inside a routine is a bug that
    // should stop the program loudly rather than leave a half-run routine.
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle Release() { return std::exchange(h_, {}); }

  // Awaiting a routine runs it as a child (owned by the same component) and
  // resumes the parent once the child has finished.
  struct Awaiter {
    Routine& child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() & { return Awaiter{*this}; }
  Awaiter operator co_await() && { return Awaiter{*this}; }

 private:
  Handle h_{};
};

// One entry of the scheduler: a started routine and its owner.
struct RoutineState {
  Routine::Handle handle{};
  Component* owner = nullptr;
  bool running = false;   // inside resume() right now
  bool stopped = false;   // asked to end; the frame is freed when not running
  bool finished = false;
  ~RoutineState() {
    if (handle) handle.destroy();
  }
};

// A component's handle on one of its routines.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  // True while the routine has neither finished nor been stopped.
  bool IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
  }
  explicit operator bool() const { return IsRunning(); }
  std::weak_ptr<RoutineState> State() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

namespace detail {
// Fills the promise's wait; implemented by the scene, which knows the time.
void BeginWait(Routine::promise_type& p, Wait w);
}  // namespace detail

template <WaitKind K>
struct SimpleWait {
  double seconds = 0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    Wait w;
    w.kind = K;
    w.until = seconds;
    w.condition = std::move(condition);
    detail::BeginWait(h.promise(), std::move(w));
  }
  void await_resume() const noexcept {}
};

// Resumes in the routine phase of the next frame.
inline SimpleWait<WaitKind::Frame> NextFrame() { return {}; }
// Resumes after the next physics step.
inline SimpleWait<WaitKind::FixedStep> NextFixedStep() { return {}; }
// Resumes at the first frame when this many seconds of scene time have passed.
inline SimpleWait<WaitKind::Seconds> WaitSeconds(double s) { return {s, {}}; }
// g++ 12 destroys some temporaries of a co_await expression twice. A condition
// written in place must therefore be trivially destructible (capture `this`,
// references or plain values); one that holds a Ref or a string is named
// first: `auto playing = [anim] {...}; co_await WaitWhile(playing);`.
template <class F>
constexpr void CheckInPlaceCondition() {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                "name this condition before awaiting it (see the note above WaitUntil)");
}
// Resumes at the first frame (from the next one) when the condition holds.
template <class F>
SimpleWait<WaitKind::Until> WaitUntil(F&& c) {
  CheckInPlaceCondition<F>();
  return {0, std::function<bool()>(std::forward<F>(c))};
}
// Resumes at the first frame (from the next one) when the condition no longer holds.
template <class F>
SimpleWait<WaitKind::While> WaitWhile(F&& c) {
  CheckInPlaceCondition<F>();
  return {0, std::function<bool()>(std::forward<F>(c))};
}

}  // namespace cove
