// The stand-in ads SDK: a service with a thread of its own that loads,
// fills and shows test ads and reports everything from that thread, as a
// real SDK may.
//
// Determinism. A real SDK runs beside the game and reports whenever the
// network answers; our runs must give the same result every time. So the
// SDK thread works in lock-step with the frame loop: once per frame the main
// loop calls tick(frame) (frame step 1, before the main-thread executor is
// drained) and waits while the SDK thread takes the commands queued since
// the last tick, fires the timers that are due and reports their events from
// its own thread. Latencies are counted in frames and fill is drawn from a
// generator seeded with the run's seed, so the same seed and input give the
// same ads in the same frames. Anything a handler queues on the main-thread
// executor during tick N runs at step 2 of frame N.
//
// Threads. Game-facing calls (main thread) only queue commands under a lock.
// The SDK-side state is touched by the SDK thread during a tick and read by
// the main thread between ticks; the tick hand-over (mutex + condition
// variable) orders the two, so neither needs a lock of its own. Handlers are
// called outside every lock and may call the SDK again; such calls are taken
// up at the next tick.
//
// Inline mode (where threads cannot start: the browser build). tick() does
// the SDK thread's work itself, on the caller's thread, at the same point of
// the frame and in the same order; handlers still see onSdkThread() true, so
// the game hands their work to the main-thread executor exactly as before.
//
// Timing of one load with latency L requested during frame N: reported in
// frame N + L. Initialisation the same with its own latency.
//
// Cost. A tick with no command queued, no timer due and no video reaching
// its end does not wake the SDK thread: it only moves the frame count on.
// Most frames are like that, so the frame loop rarely waits for the thread.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_request.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/ads_behaviour.h"
#include "platform/ads/signal.h"

namespace ads {

// Events of one ad. Which of them a format reports: banner (loaded, failed
// to load, opening, closed, leaving application); interstitial (loaded,
// failed to load, opening, closed, leaving application); rewarded video (all
// but leaving application); rewarded interstitial (failed to show, closed;
// its reward goes to the callback given to show).
struct AdEvents {
  Signal<> loaded;
  Signal<std::string> failedToLoad;
  Signal<> opening;
  Signal<std::string> failedToShow;
  Signal<Reward> earnedReward;
  Signal<> closed;
  Signal<> leavingApplication;
};

// One ad, shared by the game's handle and the SDK thread.
struct AdRecord {
  int id = 0;
  AdFormat format = AdFormat::Banner;
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
  AdEvents events;
  std::atomic<bool> loaded{false};  // loaded and not yet shown
};

enum class AdStatus { Created, Loading, Loaded, FailedToLoad, Showing, Shown };
const char* statusName(AdStatus s);

struct AdInfo {
  int id = 0;
  AdFormat format = AdFormat::Banner;
  std::string unitId;
  AdStatus status = AdStatus::Created;
  bool hidden = false;  // banners
  AdSize size;
  AdPosition position = AdPosition::Bottom;
  std::string error;    // last failure text
};

struct RequestInfo {
  int adId = 0;
  AdFormat format = AdFormat::Banner;
  std::string unitId;
  AdRequest request;
  long long frame = 0;
};

// The full-screen ad on show.
struct ShowingInfo {
  int adId = 0;
  AdFormat format = AdFormat::Interstitial;
  long long startFrame = 0;
  long long endFrame = 0;  // video end (rewarded) or when it may be closed
  bool rewardEarned = false;
};

struct SdkState {
  long long frame = 0;
  bool initialised = false;
  int initCalls = 0;
  bool iosAppPauseOnBackground = false;
  bool configured = false;
  RequestConfiguration configuration;          // the valid part
  std::vector<std::string> rejectedTestDevices;
  std::vector<AdInfo> ads;                     // created and not destroyed, by id
  std::vector<RequestInfo> requests;           // the latest kMaxRequests loads
  std::optional<ShowingInfo> showing;
  AdsBehaviour behaviour;
};

using InitHandler = std::function<void(const InitializationStatus&)>;
// Receives the loaded ad, or none and the error text.
using RewardedInterstitialLoaded = std::function<void(std::shared_ptr<AdRecord>, std::optional<std::string>)>;
using RewardHandler = std::function<void(const Reward&)>;

class AdsSdk {
 public:
  static constexpr size_t kMaxRequests = 256;
  enum class Threading { OwnThread, Inline };
  // The default is what the host allows (eng::Host::threadsAvailable).
  static Threading hostThreading();

  AdsSdk(AdsBehaviour behaviour, uint64_t seed, Threading threading = hostThreading());
  ~AdsSdk();  // stops and joins the SDK thread; queued work is dropped
  AdsSdk(const AdsSdk&) = delete;
  AdsSdk& operator=(const AdsSdk&) = delete;

  // The SDK the ad objects talk to. One per process, as a real SDK is: the
  // newest ads module's (it sets it), or one a test of the SDK alone sets;
  // an SDK that goes away clears it.
  static AdsSdk* current();
  static void setCurrent(AdsSdk* sdk);
  // True on the SDK's own thread (inside a handler it reports).
  static bool onSdkThread();

  // --- game-facing, main thread: each queues a command ---
  void initialize(InitHandler done);
  void setRequestConfiguration(const RequestConfiguration& c);
  void setiOSAppPauseOnBackground(bool pause);
  std::shared_ptr<AdRecord> createAd(AdFormat format, const std::string& unitId, AdSize size = {},
                                     AdPosition position = AdPosition::Bottom);
  void load(const std::shared_ptr<AdRecord>& ad, const AdRequest& request);
  void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request, RewardedInterstitialLoaded done);
  // Full-screen formats; `onReward` replaces the earned-reward event (used
  // by rewarded interstitials).
  void show(const std::shared_ptr<AdRecord>& ad, RewardHandler onReward = {});
  void hideBanner(const std::shared_ptr<AdRecord>& ad);
  void showBanner(const std::shared_ptr<AdRecord>& ad);
  void destroy(const std::shared_ptr<AdRecord>& ad);
  // True from a show() until that showing closes or fails to show: the ad is
  // asked for or on screen, and it owns the player's input meanwhile. A real
  // SDK takes a while to present; the game must not be touchable between.
  bool fullScreenActive() const;

  // --- the player (window input, automation driver) ---
  // Ends the full-screen ad on show: watched to the end pays a rewarded
  // format's reward first; closed early pays nothing.
  void finishShowing(bool watched);
  // A tap on an ad's content: the user leaves for the advertiser.
  void clickAd(int adId);
  void setBehaviour(const AdsBehaviour& b);

  // --- the frame loop ---
  void tick(long long frame);
  // State as of the last tick (main thread, between ticks): read in place,
  // not copied, so the frame loop and the driver may look every frame.
  const SdkState& state() const { return st_; }
  // Commands waiting for the next tick.
  size_t queued() const;
  // Nothing queued, no load or initialisation under way and no full-screen
  // ad on show: no tick can change anything until the game asks again.
  bool idle() const;

 private:
  struct Slot {
    std::shared_ptr<AdRecord> rec;
    AdInfo info;
    unsigned loadSerial = 0;  // a reload voids the earlier load's answer
  };
  struct Timer {
    long long due;
    unsigned long long seq;
    std::function<void()> fire;
  };

  void post(std::function<void()> cmd);
  void run();  // the SDK thread
  void tickInline(long long frame);
  void runTick();
  bool dueAt(long long frame) const;  // under m_, with the SDK thread idle
  void after(int latencyFrames, std::function<void()> fire);
  void completeInit();
  void startLoad(const std::shared_ptr<AdRecord>& ad, const AdRequest& request,
                 std::function<void(const std::string* error)> answer);
  std::string failureFor(const std::string& unitId, const AdRequest& request);
  void doShow(const std::shared_ptr<AdRecord>& ad, RewardHandler onReward);
  void payReward(Slot& s);
  void doFinish(bool watched);
  Slot* slot(int id);

  // Shared with the main thread: guarded by m_.
  mutable std::mutex m_;
  std::condition_variable cv_;
  std::vector<std::function<void()>> commands_;
  long long wantTick_ = 0, doneTick_ = 0;
  bool stop_ = false;
  std::thread thread_;
  const Threading threading_;
  std::atomic<int> nextId_{1};
  // show() calls not yet answered (on screen or failed to show).
  std::atomic<int> showsAsked_{0};
  std::atomic<bool> showing_{false};

  // SDK-side state (see the note on threads above).
  SdkState st_;
  std::map<int, Slot> slots_;
  std::vector<Timer> timers_;
  unsigned long long timerSeq_ = 0;
  std::vector<InitHandler> initWaiters_;
  bool initStarted_ = false;
  RewardHandler showReward_;
  std::mt19937_64 rng_;
};

}  // namespace ads
