#include "platform/ads/ads_sdk.h"

#include <algorithm>

#include "engine/app/host.h"
#include "platform/ads/ad_ids.h"

namespace ads {

namespace {

std::atomic<AdsSdk*> g_current{nullptr};
thread_local bool tl_sdkThread = false;

bool isFullScreen(AdFormat f) { return f != AdFormat::Banner; }
bool isRewarded(AdFormat f) { return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial; }

}  // namespace

const char* statusName(AdStatus s) {
  switch (s) {
    case AdStatus::Created: return "created";
    case AdStatus::Loading: return "loading";
    case AdStatus::Loaded: return "loaded";
    case AdStatus::FailedToLoad: return "failed";
    case AdStatus::Showing: return "showing";
    case AdStatus::Shown: return "shown";
  }
  return "?";
}

const char* formatName(AdFormat f) {
  switch (f) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::RewardedInterstitial: return "rewardedInterstitial";
  }
  return "?";
}

const char* childDirectedName(ChildDirected c) {
  switch (c) {
    case ChildDirected::Unspecified: return "unspecified";
    case ChildDirected::Yes: return "true";
    case ChildDirected::No: return "false";
  }
  return "?";
}

AdsSdk::Threading AdsSdk::hostThreading() {
  return eng::Host::threadsAvailable() ? Threading::OwnThread : Threading::Inline;
}

AdsSdk::AdsSdk(AdsBehaviour behaviour, uint64_t seed, Threading threading) : threading_(threading), rng_(seed) {
  st_.behaviour = std::move(behaviour);
}

AdsSdk::~AdsSdk() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
  }
  cv_.notify_all();
  if (thread_.joinable()) thread_.join();
  AdsSdk* self = this;
  g_current.compare_exchange_strong(self, nullptr);
}

AdsSdk* AdsSdk::current() { return g_current.load(); }
void AdsSdk::setCurrent(AdsSdk* sdk) { g_current.store(sdk); }
bool AdsSdk::onSdkThread() { return tl_sdkThread; }

void AdsSdk::post(std::function<void()> cmd) {
  std::lock_guard<std::mutex> lock(m_);
  commands_.push_back(std::move(cmd));
}

size_t AdsSdk::queued() const {
  std::lock_guard<std::mutex> lock(m_);
  return commands_.size();
}

// ---------------------------------------------------------------- commands

void AdsSdk::initialize(InitHandler done) {
  post([this, done = std::move(done)] {
    ++st_.initCalls;
    if (st_.initialised) {
      if (done) done(InitializationStatus{{{"stand-in", true}}});
      return;
    }
    if (done) initWaiters_.push_back(done);
    if (!initStarted_ && !st_.behaviour.neverInitialise) {
      initStarted_ = true;
      after(st_.behaviour.initLatencyFrames, [this] { completeInit(); });
    }
  });
}

void AdsSdk::completeInit() {
  st_.initialised = true;
  std::vector<InitHandler> waiters;
  waiters.swap(initWaiters_);
  InitializationStatus status{{{"stand-in", true}}};
  for (auto& w : waiters) w(status);
}

void AdsSdk::setRequestConfiguration(const RequestConfiguration& c) {
  post([this, c] {
    st_.configured = true;
    st_.configuration.tagForChildDirectedTreatment = c.tagForChildDirectedTreatment;
    st_.configuration.testDeviceIds.clear();
    st_.rejectedTestDevices.clear();
    for (const auto& id : c.testDeviceIds)
      (checkTestDeviceId(id).empty() ? st_.configuration.testDeviceIds : st_.rejectedTestDevices).push_back(id);
  });
}

void AdsSdk::setiOSAppPauseOnBackground(bool pause) {
  post([this, pause] { st_.iosAppPauseOnBackground = pause; });
}

std::shared_ptr<AdRecord> AdsSdk::createAd(AdFormat format, const std::string& unitId, AdSize size,
                                           AdPosition position) {
  auto rec = std::make_shared<AdRecord>();
  rec->id = nextId_++;
  rec->format = format;
  rec->unitId = unitId;
  rec->size = size;
  rec->position = position;
  post([this, rec] {
    Slot s;
    s.rec = rec;
    s.info.id = rec->id;
    s.info.format = rec->format;
    s.info.unitId = rec->unitId;
    s.info.size = rec->size;
    s.info.position = rec->position;
    slots_[rec->id] = std::move(s);
  });
  return rec;
}

void AdsSdk::load(const std::shared_ptr<AdRecord>& ad, const AdRequest& request) {
  if (!ad) return;
  post([this, ad, request] {
    startLoad(ad, request, [ad](const std::string* error) {
      if (error)
        ad->events.failedToLoad.emit(*error);
      else
        ad->events.loaded.emit();
    });
  });
}

void AdsSdk::loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                      RewardedInterstitialLoaded done) {
  auto ad = createAd(AdFormat::RewardedInterstitial, unitId);
  post([this, ad, request, done = std::move(done)] {
    startLoad(ad, request, [this, ad, done](const std::string* error) {
      if (error) {
        slots_.erase(ad->id);  // nobody holds a failed rewarded interstitial
        if (done) done(nullptr, *error);
      } else if (done) {
        done(ad, std::nullopt);
      }
    });
  });
}

void AdsSdk::startLoad(const std::shared_ptr<AdRecord>& ad, const AdRequest& request,
                       std::function<void(const std::string* error)> answer) {
  Slot* s = slot(ad->id);
  if (!s) return;  // destroyed before the load was taken up
  RequestInfo r{ad->id, ad->format, ad->unitId, request, st_.frame};
  st_.requests.push_back(std::move(r));
  if (st_.requests.size() > kMaxRequests) st_.requests.erase(st_.requests.begin());
  s->info.status = AdStatus::Loading;
  s->info.error.clear();
  ad->loaded = false;
  unsigned serial = ++s->loadSerial;
  std::string invalid = failureFor(ad->unitId, request);
  int id = ad->id;
  after(st_.behaviour.loadLatencyFrames, [this, id, serial, invalid, answer] {
    Slot* s = slot(id);
    if (!s || s->loadSerial != serial) return;  // destroyed or loaded again since
    // Fill is decided when the ad server answers, with the settings of then.
    double draw = static_cast<double>(rng_() >> 11) * (1.0 / 9007199254740992.0);
    std::string error = invalid;
    if (error.empty() && st_.behaviour.networkError) error = "Network error: the ad server could not be reached";
    if (error.empty() && (st_.behaviour.noFill || draw >= st_.behaviour.fillRate)) error = "No fill";
    if (error.empty()) {
      s->info.status = AdStatus::Loaded;
      s->rec->loaded = true;
      answer(nullptr);
    } else {
      s->info.status = AdStatus::FailedToLoad;
      s->info.error = error;
      answer(&error);
    }
  });
}

std::string AdsSdk::failureFor(const std::string& unitId, const AdRequest& request) {
  if (std::string e = checkAdUnitId(unitId); !e.empty()) return e;
  for (const auto& d : request.testDevices)
    if (std::string e = checkTestDeviceId(d); !e.empty()) return "Invalid request: " + e;
  for (const auto& k : request.keywords)
    if (std::string e = checkKeyword(k); !e.empty()) return "Invalid request: " + e;
  return {};
}

void AdsSdk::show(const std::shared_ptr<AdRecord>& ad, RewardHandler onReward) {
  if (!ad) return;
  ++showsAsked_;
  post([this, ad, onReward = std::move(onReward)] {
    // Presenting takes the SDK a while; the answer comes after that.
    after(st_.behaviour.presentLatencyFrames + 1, [this, ad, onReward] {
      doShow(ad, onReward);
      --showsAsked_;
    });
  });
}

bool AdsSdk::fullScreenActive() const { return showsAsked_.load() > 0 || showing_.load(); }

void AdsSdk::doShow(const std::shared_ptr<AdRecord>& ad, RewardHandler onReward) {
  Slot* s = slot(ad->id);
  if (!s || !isFullScreen(ad->format)) return;
  std::string why;
  if (st_.showing)
    why = "Another full-screen ad is already showing";
  else if (s->info.status == AdStatus::Shown)
    why = "The ad has already been shown";
  else if (s->info.status != AdStatus::Loaded)
    why = "The ad is not ready to be shown";
  else if (st_.behaviour.failToShow)
    why = "The ad failed to show";
  if (!why.empty()) {
    if (s->info.status == AdStatus::Loaded) {  // a failed show uses the ad up
      s->info.status = AdStatus::Shown;
      ad->loaded = false;
    }
    ad->events.failedToShow.emit(why);
    return;
  }
  s->info.status = AdStatus::Showing;
  ad->loaded = false;
  int length = isRewarded(ad->format) ? st_.behaviour.videoFrames : st_.behaviour.interstitialFrames;
  st_.showing = ShowingInfo{ad->id, ad->format, st_.frame, st_.frame + length, false};
  showing_ = true;
  showReward_ = std::move(onReward);
  ad->events.opening.emit();
}

void AdsSdk::payReward(Slot& s) {
  st_.showing->rewardEarned = true;
  Reward r{st_.behaviour.rewardType, st_.behaviour.rewardAmount};
  int times = st_.behaviour.duplicateReward ? 2 : 1;
  RewardHandler handler = showReward_;
  for (int i = 0; i < times; ++i) {
    if (handler)
      handler(r);
    else
      s.rec->events.earnedReward.emit(r);
  }
}

void AdsSdk::finishShowing(bool watched) {
  post([this, watched] { doFinish(watched); });
}

void AdsSdk::doFinish(bool watched) {
  if (!st_.showing) return;
  Slot* s = slot(st_.showing->adId);
  if (!s) {
    st_.showing.reset();
    showing_ = false;
    return;
  }
  if (watched && isRewarded(s->info.format) && !st_.showing->rewardEarned) payReward(*s);
  s->info.status = AdStatus::Shown;
  st_.showing.reset();
  showing_ = false;
  showReward_ = {};
  auto rec = s->rec;  // the handler may destroy the ad
  rec->events.closed.emit();
}

void AdsSdk::clickAd(int adId) {
  post([this, adId] {
    Slot* s = slot(adId);
    if (!s) return;
    auto rec = s->rec;
    if (s->info.format == AdFormat::Banner) {
      if (s->info.status != AdStatus::Loaded || s->info.hidden) return;
      rec->events.opening.emit();
      rec->events.leavingApplication.emit();
      rec->events.closed.emit();
    } else if (st_.showing && st_.showing->adId == adId) {
      rec->events.leavingApplication.emit();
    }
  });
}

void AdsSdk::hideBanner(const std::shared_ptr<AdRecord>& ad) {
  if (!ad) return;
  post([this, id = ad->id] {
    if (Slot* s = slot(id)) s->info.hidden = true;
  });
}

void AdsSdk::showBanner(const std::shared_ptr<AdRecord>& ad) {
  if (!ad) return;
  post([this, id = ad->id] {
    if (Slot* s = slot(id)) s->info.hidden = false;
  });
}

void AdsSdk::destroy(const std::shared_ptr<AdRecord>& ad) {
  if (!ad) return;
  ad->loaded = false;
  post([this, id = ad->id] {
    if (st_.showing && st_.showing->adId == id) {
      st_.showing.reset();
      showing_ = false;
      showReward_ = {};
    }
    slots_.erase(id);
  });
}

void AdsSdk::setBehaviour(const AdsBehaviour& b) {
  post([this, b] {
    st_.behaviour = b;
    if (!b.neverInitialise && !initStarted_ && !st_.initialised && !initWaiters_.empty()) {
      initStarted_ = true;
      after(b.initLatencyFrames, [this] { completeInit(); });
    }
  });
}

// ---------------------------------------------------------------- the thread

void AdsSdk::after(int latencyFrames, std::function<void()> fire) {
  long long due = st_.frame + std::max(1, latencyFrames) - 1;
  timers_.push_back(Timer{due, timerSeq_++, std::move(fire)});
}

AdsSdk::Slot* AdsSdk::slot(int id) {
  auto it = slots_.find(id);
  return it == slots_.end() ? nullptr : &it->second;
}

void AdsSdk::tick(long long frame) {
  {
    std::lock_guard<std::mutex> lock(m_);
    frame = std::max(frame, doneTick_ + 1);
    if (!dueAt(frame)) {
      st_.frame = frame;  // nothing for the SDK thread to do this frame
      doneTick_ = frame;
      return;
    }
    if (threading_ == Threading::Inline) {
      st_.frame = frame;
    } else {
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
      wantTick_ = frame;
    }
  }
  if (threading_ == Threading::Inline) return tickInline(frame);
  cv_.notify_all();
  std::unique_lock<std::mutex> lock(m_);
  cv_.wait(lock, [&] { return doneTick_ >= frame || stop_; });
}

bool AdsSdk::idle() const {
  std::lock_guard<std::mutex> lock(m_);
  return commands_.empty() && timers_.empty() && !st_.showing;
}

bool AdsSdk::dueAt(long long frame) const {
  if (!commands_.empty()) return true;
  for (const Timer& t : timers_)
    if (t.due <= frame) return true;
  return st_.showing && isRewarded(st_.showing->format) && !st_.showing->rewardEarned &&
         frame >= st_.showing->endFrame;
}

void AdsSdk::tickInline(long long frame) {
  // Handlers may call the SDK again: no lock is held while the tick runs.
  bool outer = tl_sdkThread;
  tl_sdkThread = true;
  runTick();
  tl_sdkThread = outer;
  std::lock_guard<std::mutex> lock(m_);
  doneTick_ = frame;
}

void AdsSdk::run() {
  tl_sdkThread = true;
  std::unique_lock<std::mutex> lock(m_);
  for (;;) {
    cv_.wait(lock, [&] { return stop_ || wantTick_ > doneTick_; });
    if (stop_) return;
    st_.frame = wantTick_;
    lock.unlock();
    runTick();
    lock.lock();
    doneTick_ = st_.frame;
    cv_.notify_all();
  }
}

void AdsSdk::runTick() {
  std::vector<std::function<void()>> cmds;
  {
    std::lock_guard<std::mutex> lock(m_);
    cmds.swap(commands_);
  }
  for (auto& c : cmds) c();
  // Timers in the order they fall due, then in the order they were set; a
  // timer set by another that is due this frame still fires this frame.
  for (;;) {
    auto it = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
      return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    if (it == timers_.end() || it->due > st_.frame) break;
    std::function<void()> fire = std::move(it->fire);
    timers_.erase(it);
    fire();
  }
  if (st_.showing && isRewarded(st_.showing->format) && !st_.showing->rewardEarned &&
      st_.frame >= st_.showing->endFrame)
    if (Slot* s = slot(st_.showing->adId)) payReward(*s);
  // A used-up or failed full-screen ad that the game no longer holds can
  // never be shown again: forget it, so a long session does not pile them up.
  for (auto it = slots_.begin(); it != slots_.end();) {
    const Slot& s = it->second;
    bool spent = s.info.status == AdStatus::Shown || s.info.status == AdStatus::FailedToLoad;
    if (isFullScreen(s.info.format) && spent && s.rec.use_count() == 1)
      it = slots_.erase(it);
    else
      ++it;
  }
  // What the game reads between ticks.
  st_.ads.clear();
  for (const auto& [id, s] : slots_) st_.ads.push_back(s.info);
}

}  // namespace ads
