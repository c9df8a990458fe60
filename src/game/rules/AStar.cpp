/*
 * Runs an A* search over the cost grid, on the caller's thread or on its own. Each step closes the
 * current node, opens or improves its neighbours and takes the cheapest open one. When none is
 * left to take, the closed node nearest to the goal ends the path instead. The lists and parent
 * links point into m_pool, which must not be resized during a search.
 */
#include "game/rules/AStar.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

namespace tw {
namespace {

/// A node that costs more than this is never chosen.
constexpr int kCostCeiling = 999;

}  // namespace

AStar::Path AStar::ANode::GetPath() const {
    Path path;
    for (const ANode* node = this; node; node = node->parent) path.emplace_back(node->pos);
    std::ranges::reverse(path);
    return path;
}

const AStar::Path& AStar::Find(GridCell start, GridCell goal) {
    // Assigning an empty thread stops and joins the earlier search. That has to come before the
    // flag is set, or the old search would clear it on its way out.
    m_thread = {};
    m_finding = true;
    Search(start, goal, {});
    return m_path;
}

void AStar::FindAsync(GridCell start, GridCell goal) {
    m_thread = {};
    m_finding = true;
    m_thread = std::jthread([=, this](std::stop_token stop) { Search(start, goal, stop); });
}

int AStar::CalcHeuristicCost(glm::ivec2 from, glm::ivec2 to) const {
    const int dy = to.y - from.y;
    if (!hexagon) return std::abs(to.x - from.x) + std::abs(dy);
    // Odd rows are shifted, so x is first turned into a slanted axis. From (0, 0) to (1, 2), dq is
    // 0 and dy is 2, which makes 2 steps.
    const int dq = (to.x - (to.y >> 1)) - (from.x - (from.y >> 1));
    return std::max({std::abs(dq), std::abs(dy), std::abs(dq + dy)});
}

void AStar::Search(glm::ivec2 start, glm::ivec2 goal, std::stop_token stop) {
    {
        const std::lock_guard lock(m_lock);
        m_destPos = goal;
        m_openList.clear();
        m_closeList.clear();
        m_path.clear();
        m_pool.assign(m_costData.Size().x * m_costData.Size().y, {});
        OpenNode(start, nullptr);
        // A start that cannot be entered opens nothing, and the path stays empty.
        m_currentNode = m_openList.empty() ? nullptr : m_openList.front();
    }
    while (m_currentNode && !stop.stop_requested() && Step()) {
        // The sleep falls outside the lock, so that a watcher can get in between steps. Find
        // passes a token that cannot stop and so never sleeps.
        if (stop.stop_possible()) std::this_thread::sleep_for(std::chrono::milliseconds(sleepTime));
    }
    // After an abort this is the node chosen last, so the path leads as far as the search had
    // come.
    if (m_currentNode) {
        m_path = m_currentNode->GetPath();
        ClipPathInCost();
    }
    m_finding = false;
}

/// Expands the current node and chooses the next. Returns false when that one ends the path.
bool AStar::Step() {
    const std::lock_guard lock(m_lock);
    OpenNeighbours(*m_currentNode);
    ANode* next = CheapestOpenNode();
    m_currentNode = next ? next : NearestClosedNode();
    return next && next->pos != m_destPos;
}

void AStar::OpenNode(glm::ivec2 cell, const ANode* parent) {
    const int cost = GetCost(cell);
    // Neighbours beyond the edge come here too, so this test must stay ahead of the pool index.
    if (cost < 1) return;
    const int total = parent ? parent->G_cost + cost : 0;
    if (findingLimitCost >= 1 && total > findingLimitCost) return;

    ANode& node = m_pool[cell.x * m_costData.Size().y + cell.y];
    // An equal cost keeps the first parent. A cheaper way moves a closed node to the end of the
    // open list, while an open one keeps its place, which matters for ties.
    if (node.list != ANode::eList::None && node.G_cost <= total) return;
    if (node.list == ANode::eList::Closed) std::erase(m_closeList, &node);
    if (node.list != ANode::eList::Open) m_openList.push_back(&node);
    node = {cell, parent, total, CalcHeuristicCost(cell, m_destPos), ANode::eList::Open};
}

void AStar::OpenNeighbours(ANode& node) {
    m_openList.erase(std::ranges::find(m_openList, &node));
    m_closeList.push_back(&node);
    node.list = ANode::eList::Closed;
    for (glm::ivec2 step : kStraightSteps) OpenNode(node.pos + step, &node);
    if (!hexagon) return;
    const int shift = node.pos.y % 2 != 0 ? 1 : -1;
    for (int dy : {1, -1}) OpenNode(node.pos + glm::ivec2(shift, dy), &node);
}

/// Of equal totals the lower estimate wins, and then the node that was opened first.
AStar::ANode* AStar::CheapestOpenNode() const {
    ANode* best = nullptr;
    int bestTotal = kCostCeiling, bestEstimate = kCostCeiling;
    for (ANode* node : m_openList) {
        const int total = node->F_cost();
        if (total > bestTotal || (total == bestTotal && node->H_cost >= bestEstimate)) continue;
        best = node;
        bestTotal = total;
        bestEstimate = node->H_cost;
    }
    return best;
}

/// Of equal estimates the node that was closed last wins.
AStar::ANode* AStar::NearestClosedNode() const {
    ANode* best = nullptr;
    for (ANode* node : m_closeList) {
        if (node->H_cost <= (best ? best->H_cost : kCostCeiling)) best = node;
    }
    return best;
}

void AStar::ClipPathInCost() {
    if (usableCost < 1) return;
    size_t kept = 1;
    // The start is free and always kept. With a budget of 3 and costs of 1, 1 and 2 after it, the
    // sum goes 1, 2, 4, and the start and two cells remain.
    for (int spent = 0; kept < m_path.size() && (spent += GetCost(m_path[kept])) <= usableCost;) ++kept;
    m_path.resize(kept);
}

}  // namespace tw
