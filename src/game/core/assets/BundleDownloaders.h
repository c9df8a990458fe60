#pragma once

#include <deque>

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"
#include "game/master/ABVersionParam.h"

namespace tw {

/// The error that names a bundle which the server lacks or sends damaged, for the window that lets the player leave.
std::string BundleLostText(const std::string& file);

/// Brings a batch of bundles into the cache under the loading gauge. Call Setup and Download, then poll GetAnswer. One
/// failure ends the batch; another Setup then leaves out what had arrived.
class BundleBatchDownloader : public Component {
    COMPONENT(BundleBatchDownloader, Component);

public:
    enum class eAnswer { eNone, eDone, eError };

    struct Progress {
        float current;  // Of the bundle that is on its way, from 0 to 1.
        int queued;     // The bundles behind it.
    };

    /// The kilobytes that are still queued.
    int GetSize() const;
    /// With nothing queued it answers eDone at once and shows no gauge.
    void Download();
    Progress GetProgress() const;
    /// What the gauge shows, from 0 to 1. It never goes back within a batch.
    float GetGaugeProgress() const { return m_LoadingProgress; }
    /// Reads once.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    const std::string& GetLoadErrorStr() const { return LoadErrorStr; }
    /// After eError: the file of a bundle that the server lacks or sent damaged, also when it was fetched once more,
    /// so that trying again will not help; empty after a failed connection.
    const std::string& GetLostBundle() const { return m_LostBundle; }

protected:
    void Awake() override { SetEnabled(false); }
    void Update() override;

    /// Replaces the queue by those of the rows that are not cached, and counts them.
    int Queue(const std::vector<ABVersionParam::Ptr>& rows);
    /// The first line of the error text.
    virtual std::string FailureHeading() const { return {}; }

private:
    void LoadTop();
    void Fetch();
    /// A failed bundle: fetched once more when the server lacked it or it came damaged, else the end of the batch.
    void Fail();
    void AdvanceGauge();
    void Finish(eAnswer answer);

    eAnswer m_Answer = eAnswer::eNone;
    std::deque<ABVersionParam::Ptr> m_ABDataQueue;
    AssetTicket mABHandle = kNoTicket;
    ABVersionParam::Ptr m_Current;
    bool m_bFetchedAgain = false;
    std::string m_LostBundle;
    int m_TotalLoadNum = 0;
    float m_LoadingProgress = 0;
    std::string loadingStr;
    std::string LoadErrorStr;
};

/// Downloads the bundles that the version table marks for the start of the game.
class FirstAssetBundleManager : public BundleBatchDownloader {
    COMPONENT(FirstAssetBundleManager, BundleBatchDownloader);

public:
    /// The second batch includes the first.
    enum class eDownloadKind { eAll, eFirst, eSecond };

    /// Returns the number of bundles to download.
    int Setup(eDownloadKind kind);
};

/// Downloads the bundles of a list of ids.
class SpecifiedAssetBundleDownloader : public BundleBatchDownloader {
    COMPONENT(SpecifiedAssetBundleDownloader, BundleBatchDownloader);

public:
    /// Returns the number of bundles to download. An id without a row is skipped.
    int Setup(const std::vector<int>& ids);

protected:
    std::string FailureHeading() const override;
};

}  // namespace tw
