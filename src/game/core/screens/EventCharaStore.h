// The pictures of the event characters that present some missions in place of the navigator, as the pages below
// the town see them. The castle mode owns the one store; the town screen hands it out (TownScreen::EventCharas).
#pragma once

#include <memory>
#include <vector>

#include "game/master/Emission.h"

namespace tw {

class Atlas;

/// Ask for pictures, poll until they are in, make their atlases, and release them when the page is done with them.
class EventCharaStore {
public:
    virtual ~EventCharaStore() = default;

    /// Asks for the icon of every id not asked for yet; true when at least one was asked for.
    virtual bool LoadIcon(const std::vector<int>& iEventCharaIdArray) = 0;
    /// Asks for one face of one character; false when that face's slot already holds a request.
    virtual bool LoadChara(eEmission eEmission, int iEventCharaId) = 0;
    virtual bool IsEndIcon() const = 0;
    virtual bool IsEndChara() const = 0;
    /// Takes the finished pictures into atlases, and puts the faces on the navigator window's figure.
    virtual void CreateAtlas() = 0;
    /// The icon of an id that was asked for.
    virtual std::shared_ptr<Atlas> GetIcon(int eventCharaId) const = 0;
    virtual void ReleaseChara() = 0;
    virtual void ReleaseIcon() = 0;
};

}  // namespace tw
