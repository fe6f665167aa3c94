// One scan of the compiled code, and the register clearing at run start and end.
//
// The loop trusts the code: CCompSeq::VerifyCode has checked every operand word,
// address and jump target before a run, so no access below is bounds-checked.
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "instructions/InstructionCodes.h"
#include "platform/SystemActions.h"
#include "runtime/CCompSeq.h"
#include "runtime/CSharedRegisters.h"
#include "runtime/ScanEnvironment.h"

namespace tavo {
namespace {

// On every scan PS00 reads 1 and PS01 reads 0, while PS02 and PS03 flip; PrepareRun sets them to 1
// and 0, so the first scan sees 0 and 1. PS04 is 1 and PS05 is 0 only during the first scan after
// PrepareRun, since Scan sets them to 0 and 1 after each run.
constexpr std::uint32_t kPs00 = kPsAddress + 0;
constexpr std::uint32_t kPs01 = kPsAddress + 1;
constexpr std::uint32_t kPs02 = kPsAddress + 2;
constexpr std::uint32_t kPs03 = kPsAddress + 3;
constexpr std::uint32_t kPs04 = kPsAddress + 4;
constexpr std::uint32_t kPs05 = kPsAddress + 5;
// The first HT and HC addresses: a timer or counter register minus these is its index into
// timerRemaining and counterValue.
constexpr std::uint32_t kTimerFirst = 0x1100;
constexpr std::uint32_t kCounterFirst = 0x1200;
// Past this depth Load stops pushing but still replaces the accumulator.
constexpr std::uint32_t kStackLimit = 255;

// Wrap-around arithmetic without signed overflow.
constexpr std::int32_t Wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }
constexpr std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }

std::int32_t Divide(std::int32_t x, std::int32_t y) {
  // The one quotient that does not fit keeps the dividend, as the wrap would.
  if (x == std::numeric_limits<std::int32_t>::min() && y == -1) return x;
  return x / y;
}

std::int32_t Absolute(std::int32_t x) { return x < 0 ? Wrap(0u - U(x)) : x; }

// Each decimal digit is added to the low nibble and rotated to the top, and a final rotate brings
// the digits down. For 123: 3, then 2, then 1 give 0x12300000 with k = 3, and rotating by 20 bits
// yields 0x123. Negative values encode as 0.
std::int32_t ToBcd(std::int32_t value) {
  std::uint32_t x = value < 0 ? 0u : U(value);
  std::uint32_t a = 0;
  int k = 0;
  do {
    a = std::rotr(a + x % 10, 4);
    x /= 10;
    ++k;
  } while (x != 0);
  int shift = (8 - k) * 4;
  return Wrap(shift > 0 ? std::rotr(a, shift) : a);
}

std::int32_t FromBcd(std::int32_t value) {
  std::uint32_t x = U(value);
  // Words above 0x99999999 as unsigned decode to 0; the rest read each nibble as a decimal digit
  // from the top, so 0x123 gives 123.
  if (x > 0x99999999u) return 0;
  std::uint32_t r = 0;
  for (int shift = 28; shift >= 0; shift -= 4) r = r * 10 + ((x >> shift) & 0xF);
  return Wrap(r);
}

// The monitor reads timers and counters while the scan runs them: whole, relaxed
// accesses, as the register cells.
template <typename T>
std::atomic_ref<T> Shared(T& cell) {
  return std::atomic_ref<T>(cell);
}

// Values 0 to 6 are the beep kind itself; any other value plays the simple beep.
BeepKind SoundOf(std::int32_t v) {
  if (v >= 0 && v <= 6) return static_cast<BeepKind>(v);
  return BeepKind::Simple;
}

// The executor state of one scan lives in registers of this frame.
class ScanRunner {
 public:
  ScanRunner(CCompSeq& seq, ScanEnvironment& env, std::uint32_t elapsedMs)
      : seq_(seq), m_(seq.memory), env_(env), elapsed_(elapsedMs) {}

  void Run();

 private:
  // A value operand is a tag word and a payload word: with the register tag the payload is an
  // address to read, otherwise it is the constant, read as signed.
  std::int32_t Value(const std::uint32_t* w) const {
    return w[0] == kRegisterOperandTag ? m_.Get(w[1]) : Wrap(w[1]);
  }
  // The first LD after an output instruction starts a new rung: depth and accumulator go to 0, so
  // that LD pushes a 0 at the bottom of the stack. That bottom entry belongs to no block, which is
  // why ANDLD, ORLD and CNT pop only while depth_ is above 1.
  void Load(std::int32_t v) {
    if (outputDone_) {
      outputDone_ = false;
      depth_ = 0;
      acc_ = 0;
    }
    if (depth_ < kStackLimit) seq_.blockStack[depth_++] = acc_;
    acc_ = v;
  }
  // Each EDGE executed takes the next edgeMemory cell in scan order, from 0 on each scan, and
  // leaves the current condition there for the next scan. For 0/1 conditions, rising gives 1 only
  // for previous 0 and now 1, and falling only for previous 1 and now 0.
  void Edge(bool falling) {
    if (edgeIndex_ >= kEdgeCells) return;  // only unverified code gets here
    std::int32_t p = seq_.edgeMemory[edgeIndex_];
    seq_.edgeMemory[edgeIndex_] = acc_;
    acc_ = falling ? ((p ^ acc_) & ~acc_ & 1) : (acc_ & (p ^ acc_));
    ++edgeIndex_;
  }
  // Every case of the loop ends here with the codes it serves: the instruction set's
  // table decides, when this is compiled, whether the next LD starts a new rung.
  template <std::uint32_t... Codes>
  void Done() {
    // All codes of one case must agree on EndsRungCondition or the static_assert stops the build;
    // when they end a rung, the next LD starts a fresh stack.
    constexpr bool ends = (EndsRungCondition(Codes) && ...);
    static_assert(ends == (EndsRungCondition(Codes) || ...), "codes of one case end their rungs alike");
    if constexpr (ends) outputDone_ = true;
  }
  void Timer(std::uint32_t t, std::int32_t setValue);
  void Counter(std::uint32_t c, std::int32_t setValue);
  void Sound(std::int32_t v) {
    BeepKind kind = SoundOf(v);
    if (kind != BeepKind::None && env_.actions) env_.actions->Beep(kind);
  }

  CCompSeq& seq_;
  RegisterMemory& m_;
  ScanEnvironment& env_;
  std::uint32_t elapsed_;
  std::int32_t acc_ = 0;
  std::uint32_t depth_ = 0;
  std::uint32_t edgeIndex_ = 0;
  bool outputDone_ = false;
};

void ScanRunner::Timer(std::uint32_t t, std::int32_t setValue) {
  auto remaining = Shared(seq_.timerRemaining[t - kTimerFirst]);
  // A set value counts in hundreds of elapsed units: 5 loads 500, so with 20 elapsed per scan the
  // timer reaches 0 and sets its bit on the 25th true scan.
  std::uint32_t load = U(setValue) * 100u;
  // A false condition reloads the full time and clears the bit, so the next true scan already
  // counts down.
  if (acc_ == 0) {
    remaining.store(load, std::memory_order_relaxed);
    m_.Set(t, 0);
    return;
  }
  std::uint32_t r = remaining.load(std::memory_order_relaxed);
  // Remaining 0 with the bit clear is the state ClearVolatileState leaves; a timer that has run
  // out stays at 0 with its bit set while the condition holds.
  if (r == 0 && m_.Get(t) == 0) {
    r = load;  // the timer starts: this scan's time does not count
  } else {
    r = r >= elapsed_ ? r - elapsed_ : 0;
  }
  remaining.store(r, std::memory_order_relaxed);
  if (r == 0) m_.Set(t, 1);
}

// The accumulator is the reset input and the stack entry below it is the count input. A reset
// (accumulator exactly 1) reloads the set value and clears the bit, and counting still runs in the
// same scan. Counting happens on rising edges, remembered in counterInput: with set value 3, three
// rising edges give 2, 1 and 0, and the bit turns on at 0. A value of 0 never counts, so a count
// needs a reset or the first-scan reload first.
void ScanRunner::Counter(std::uint32_t c, std::int32_t setValue) {
  auto value = Shared(seq_.counterValue[c - kCounterFirst]);
  std::int32_t& input = seq_.counterInput[c - kCounterFirst];
  if (acc_ == 1) {
    value.store(setValue, std::memory_order_relaxed);
    m_.Set(c, 0);
  }
  if (depth_ <= 1) return;
  std::int32_t x = seq_.blockStack[--depth_];  // the count condition
  if (x == 0) {
    if (m_.Get(kPs04) == 1) value.store(setValue, std::memory_order_relaxed);
    input = 0;
    return;
  }
  std::int32_t v = value.load(std::memory_order_relaxed);
  if (input == 0 && v != 0) {
    v = Wrap(U(v) - 1);
    value.store(v, std::memory_order_relaxed);
    if (v == 0) m_.Set(c, 1);
  }
  input = x;
}

void ScanRunner::Run() {
  const std::uint32_t* code = seq_.code.data();
  const std::size_t size = seq_.code.size();
  std::size_t i = 0;
  while (i < size) {
    const std::uint32_t* w = code + i;
    const std::uint32_t op = w[0];
    switch (op) {
      // Each case advances past all its operand words but one, and the ++i at the loop's end steps
      // past the last, so LD takes 2 words, TIM and CNT take 4, and the arithmetic and compare
      // codes take 6.
      case kLd: Load(m_.Get(w[1])); Done<kLd>(); ++i; break;
      case kLdNot: Load(m_.Get(w[1]) ^ 1); Done<kLdNot>(); ++i; break;
      case kAnd: acc_ &= m_.Get(w[1]); Done<kAnd>(); ++i; break;
      case kAndNot: acc_ &= m_.Get(w[1]) ^ 1; Done<kAndNot>(); ++i; break;
      case kOr: acc_ |= m_.Get(w[1]); Done<kOr>(); ++i; break;
      case kOrNot: acc_ |= m_.Get(w[1]) ^ 1; Done<kOrNot>(); ++i; break;
      case kAndLd:
        if (depth_ > 1) acc_ &= seq_.blockStack[--depth_];
        Done<kAndLd>();
        break;
      case kOrLd:
        if (depth_ > 1) acc_ |= seq_.blockStack[--depth_];
        Done<kOrLd>();
        break;
      case kEdge: Edge(false); Done<kEdge>(); break;
      case kEdgeNot: Edge(true); Done<kEdgeNot>(); break;
      case kOut: m_.Set(w[1], acc_); Done<kOut>(); ++i; break;
      case kOutNot: m_.Set(w[1], acc_ ^ 1); Done<kOutNot>(); ++i; break;
      case kKeep:
        if (acc_ != 0) m_.Set(w[1], 1);
        Done<kKeep>();
        ++i;
        break;
      case kKeepNot:
        if (acc_ != 0) m_.Set(w[1], 0);
        Done<kKeepNot>();
        ++i;
        break;
      case kTim: Timer(w[1], Value(w + 2)); Done<kTim>(); i += 3; break;
      case kCnt: Counter(w[1], Value(w + 2)); Done<kCnt>(); i += 3; break;
      case kReset: Done<kReset>(); break;
      case kEnd: return;
      case kLbl: Done<kLbl>(); ++i; break;
      case kAdd: case kSub: case kMul: case kDiv: {
        if (acc_ != 0) {
          std::int32_t x = Value(w + 1), y = Value(w + 3);
          std::uint32_t d = w[5];
          switch (op) {
            case kAdd: m_.Set(d, Wrap(U(x) + U(y))); break;
            case kSub: m_.Set(d, Wrap(U(x) - U(y))); break;
            case kMul: m_.Set(d, Wrap(U(x) * U(y))); break;
            default:
              // Division by zero leaves the destination unchanged.
              if (y != 0) m_.Set(d, Divide(x, y));
              break;
          }
        }
        Done<kAdd, kSub, kMul, kDiv>();
        i += 5;
        break;
      }
      case kCeq: case kCgt: case kClt: case kCge: case kCle: {
        if (acc_ != 0) {
          std::int32_t x = Value(w + 1), y = Value(w + 3);
          bool r = false;
          switch (op) {
            case kCeq: r = x == y; break;
            case kCgt: r = x > y; break;
            case kClt: r = x < y; break;
            case kCge: r = x >= y; break;
            default: r = x <= y; break;
          }
          m_.Set(w[5], r ? 1 : 0);
        }
        Done<kCeq, kCgt, kClt, kCge, kCle>();
        i += 5;
        break;
      }
      case kMov: case kBcd: case kBin: case kAbs: case kNeg: case kNot: case kSqr: {
        if (acc_ != 0) {
          std::int32_t x = Value(w + 1);
          std::uint32_t d = w[3];
          switch (op) {
            case kMov: m_.Set(d, x); break;
            case kBcd: m_.Set(d, ToBcd(x)); break;
            case kBin: m_.Set(d, FromBcd(x)); break;
            case kAbs: m_.Set(d, Absolute(x)); break;
            case kNeg: m_.Set(d, Wrap(0u - U(x))); break;
            case kNot: m_.Set(d, ~x); break;
            default:
              // Zero and negative values leave the destination unchanged; other roots are
              // truncated, so 10 gives 3.
              if (x > 0) m_.Set(d, static_cast<std::int32_t>(std::sqrt(static_cast<double>(x))));
              break;
          }
        }
        Done<kMov, kBcd, kBin, kAbs, kNeg, kNot, kSqr>();
        i += 3;
        break;
      }
      case kAsr: case kAsl: case kLsr: case kLsl: case kRor: case kRol: {
        if (acc_ != 0) {
          std::uint32_t d = w[1];
          std::int32_t n = Value(w + 2);
          std::uint32_t v = U(m_.Get(d));
          // Only the low five bits of the count are used, so 33 shifts by 1 and -1 shifts by 31.
          // ROR and ROL do nothing for counts of 0 or less, and ASR shifts the signed value,
          // copying its sign bit.
          int s = n & 31;
          switch (op) {
            case kAsr: m_.Set(d, m_.Get(d) >> s); break;
            case kAsl: case kLsl: m_.Set(d, Wrap(v << s)); break;
            case kLsr: m_.Set(d, Wrap(v >> s)); break;
            case kRor: if (n > 0) m_.Set(d, Wrap(std::rotr(v, s))); break;
            default: if (n > 0) m_.Set(d, Wrap(std::rotl(v, s))); break;
          }
        }
        Done<kAsr, kAsl, kLsr, kLsl, kRor, kRol>();
        i += 3;
        break;
      }
      case kJmp:
        // Only forward: a jump to its own target word (no such label) is not taken.
        Done<kJmp>();
        if (acc_ != 0 && w[1] > i + 1) {
          // The loop's ++i then resumes at the word after the target, which VerifyCode requires to
          // start an instruction.
          i = w[1];
          break;
        }
        ++i;
        break;
      case kSdn:
        if (acc_ != 0) {
          // The rest of the code is skipped, but Scan still sets PS04 and PS05, publishes, and
          // acts on the request.
          env_.shutdownRequest = Value(w + 1);
          return;
        }
        Done<kSdn>();
        i += 2;
        break;
      case kBep:
        if (acc_ != 0) Sound(Value(w + 1));
        Done<kBep>();
        i += 2;
        break;
      default: break;  // 0, 20, -1 and unknown words are skipped on their own
    }
    ++i;
  }
}

// Clears every register below R000 and leaves R and M as they are; timers and counters are stored
// atomically because the monitor may be reading them.
void ClearVolatileState(CCompSeq& seq) {
  seq.memory.Clear(0, kRetainedFirst);
  seq.blockStack.fill(0);
  for (auto& t : seq.timerRemaining) Shared(t).store(0, std::memory_order_relaxed);
  for (auto& c : seq.counterValue) Shared(c).store(0, std::memory_order_relaxed);
  seq.counterInput.fill(0);
  seq.edgeMemory.fill(0);
}

}  // namespace

// PS00 to PS03 and the shared block are brought in before the code runs, so the code sees this
// scan's values, and PS04 and PS05 change only after the run.
void CCompSeq::Scan(std::uint32_t elapsedMs, ScanEnvironment& env) {
  env.shutdownRequest = 0;
  memory.Set(kPs00, 1);
  memory.Set(kPs01, 0);
  memory.Set(kPs03, memory.Get(kPs03) ^ 1);
  memory.Set(kPs02, memory.Get(kPs02) ^ 1);
  if (env.shared) env.shared->Fetch(memory);

  ScanRunner(*this, env, elapsedMs).Run();

  memory.Set(kPs04, 0);
  memory.Set(kPs05, 1);
  if (env.shared) env.shared->Publish(memory);
  // Only request 1 shuts down; other positive values just end the scan.
  if (env.shutdownRequest == 1 && env.actions) env.actions->RequestShutdown();
}

// Volatile state is cleared and published whole before the PS bits are set; PS04 at 1 marks the
// coming scan as the first.
void CCompSeq::PrepareRun(ScanEnvironment& env) {
  ClearVolatileState(*this);
  if (env.shared) env.shared->PublishWhole(memory);
  memory.Set(kPs00, 1);
  memory.Set(kPs02, 1);
  memory.Set(kPs04, 1);
  memory.Set(kPs01, 0);
  memory.Set(kPs03, 0);
  memory.Set(kPs05, 0);
}

// Other programs see the cleared registers once the run has ended.
void CCompSeq::FinishRun(ScanEnvironment& env) {
  ClearVolatileState(*this);
  if (env.shared) env.shared->PublishWhole(memory);
}

}  // namespace tavo
