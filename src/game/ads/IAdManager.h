/*
 * Lets AdContext and its callers start a rewarded video without knowing which implementation plays
 * it.
 */
#pragma once
#include <string>

// One implementation of rewarded videos.
class IAdManager {
 public:
  virtual ~IAdManager() = default;
  virtual void init(const std::string& userId) = 0;
  virtual bool canShowVideo() = 0;
  virtual bool hasAdViewsLeft(const std::string& adContext) = 0;
  virtual void playVideo(const std::string& adContext) = 0;
  // Must still name the video's context while its reward is dispatched, because listeners compare
  // it.
  virtual const std::string& currentAdContext() const = 0;
};
