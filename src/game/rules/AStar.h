#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "game/rules/CellMap.h"

namespace tw {

/// Finds the cheapest path over a grid of costs. Of equally good routes it must take the same one as the server, and
/// the order of the open and closed lists decides which that is, so they are plain lists and not heaps.
class AStar {
public:
    /// From the start to the end, both included. Empty when there is none.
    using Path = std::vector<GridCell>;

    struct ANode {
        int F_cost() const { return G_cost + H_cost; }
        Path GetPath() const;

        glm::ivec2 pos{};
        const ANode* parent = nullptr;
        int G_cost = 0;  ///< Of entering every cell after the start.
        int H_cost = 0;  ///< The estimate from here to the goal.
        enum class eList { None, Open, Closed } list = eList::None;
    };
    using Nodes = std::vector<ANode*>;

    /// A grid on which every step costs 1.
    explicit AStar(glm::ivec2 size = {}) : m_costData(size, 1) {}

    /// The cost of entering each cell. A cell below 1 cannot be entered.
    void SetData(CellMap costs) { m_costData = std::move(costs); }
    int GetCost(glm::ivec2 cell) const { return m_costData.At(cell); }
    bool IsPassable(glm::ivec2 cell) const { return GetCost(cell) >= 0; }

    /// The path to the goal or, when that is out of reach, to the cell nearest to it; cut short at usableCost.
    const Path& Find(GridCell start, GridCell goal);

    /// The same search on a thread of its own. Read `path` once `finding` is false.
    void FindAsync(GridCell start, GridCell goal);
    /// Ends such a search after its current step.
    void Abort() { m_thread.request_stop(); }
    bool finding() const { return m_finding; }
    const Path& path() const { return m_path; }

    /// To watch a search on another thread, hold this while reading the lists and the current node.
    std::mutex& lockObject() { return m_lock; }
    const Nodes& openList() const { return m_openList; }
    const Nodes& closeList() const { return m_closeList; }
    const ANode* currentNode() const { return m_currentNode; }

    int CalcHeuristicCost(glm::ivec2 from, glm::ivec2 to) const;

    int usableCost = 0;        ///< The budget of the path; 0 for no limit.
    int findingLimitCost = 0;  ///< No cell that costs more to reach is looked at; 0 for no limit.
    bool hexagon = false;      ///< Odd rows are shifted half a cell toward +x, and a cell has six neighbours.
    int sleepTime = 0;         ///< Milliseconds between the steps of FindAsync.

private:
    void Search(glm::ivec2 start, glm::ivec2 goal, std::stop_token stop);
    bool Step();
    void OpenNode(glm::ivec2 cell, const ANode* parent);
    void OpenNeighbours(ANode& node);
    ANode* CheapestOpenNode() const;
    ANode* NearestClosedNode() const;
    void ClipPathInCost();

    CellMap m_costData;
    glm::ivec2 m_destPos{};
    std::vector<ANode> m_pool;  ///< One node for each cell.
    Nodes m_openList;
    Nodes m_closeList;
    ANode* m_currentNode = nullptr;
    Path m_path;
    std::atomic<bool> m_finding = false;
    std::mutex m_lock;
    std::jthread m_thread;
};

}  // namespace tw
