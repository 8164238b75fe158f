/*
 * Names the programming idea a model answer relies on, then looks for a program that wins the map
 * without it. IdeaOf does the naming, and FindWinWithoutIdea starts a Search. That makes one
 * BoardModel for each way the good crystals can lie in the magic boxes, builds loops and ifs
 * bottom-up, and plays candidates on all these boards together, since a program has to win on
 * each. A winning candidate counts once the caller's confirm accepts it. Search::Run must keep its
 * order: palette, models, play cache, nodes, then one of two searches. Refusals and an exhausted
 * budget end up in the shared outcome.
 */
#include "tools/contentcheck/IdeaSearch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tw::tools {

namespace {

using Actions = ProgramBlock::Actions;
using IfType = ProgramBlock::IfType;
using world::Position;
using TileType = world::GameMapGeneralInfo::TileTypeV2;
using CollectableType = world::GameMapGeneralInfo::CollectableType;

bool IsCall(Actions action) { return action == Actions::FunctionOne || action == Actions::FunctionTwo; }

// Tests a block before its children and stops at the first match, so a block inside a loop or an
// if counts as much as one at the top level. An empty list gives false.
bool Any(const BlockList& blocks, const std::function<bool(const ProgramBlock&)>& wanted) {
    return std::any_of(blocks.begin(), blocks.end(), [&](const ProgramBlock& block) {
        return wanted(block) || Any(block.children, wanted);
    });
}

// A loop that runs once or has no body does not count as repetition, so wrapping blocks in such a
// loop leaves the idea of a program unchanged.
bool Repeats(const ProgramBlock& block) {
    return block.action == Actions::Loop && block.count != 1 && !block.children.empty();
}

// Searches in reading order, a block before its children. The pointer leads into the caller's list
// and lasts as long as that list is unchanged; null means there is no if at any depth.
const ProgramBlock* FirstIf(const BlockList& blocks) {
    for (const ProgramBlock& block : blocks) {
        if (block.action == Actions::If) return &block;
        if (const ProgramBlock* inside = FirstIf(block.children)) return inside;
    }
    return nullptr;
}

// The inner loop may sit at any depth: a repeating loop inside an if inside a repeating loop is
// still nesting.
bool HasNested(const BlockList& blocks) {
    return Any(blocks,
               [](const ProgramBlock& block) { return Repeats(block) && Any(block.children, Repeats); });
}

// --- The board ---------------------------------------------------------------------------------
//
// One layout's board in 64 bits: the character's tile (7 bits, the tile table's order) and facing
// (2 bits, clockwise from Up), the crystals taken (16), the broken tiles that gave way (16), the
// doors opened (8), and whether the run was won or lost (a bad crystal, or a forever loop that
// never reaches the flag).
using Board = std::uint64_t;

// Each field starts where the one before it ends: 7 bits of tile, then 7 + 2 = 9, 9 + 16 = 25, 25
// + 16 = 41 and 41 + 8 = 49. Widening one field means moving all that follow and changing the
// masks that read it.
constexpr int facingShift = 7;
constexpr int takenShift = 9;
constexpr int brokenShift = 25;
constexpr int doorShift = 41;
constexpr Board wonBit = Board{1} << 49;
constexpr Board lostBit = Board{1} << 50;
// These limits restate the field widths: 7 bits number 128 tiles, while items, broken tiles and
// doors take one bit each. Raising a limit without widening its field would let it spill into the
// next one.
constexpr int maxTiles = 128;
constexpr int maxItems = 16;
constexpr int maxBroken = 16;
constexpr int maxDoors = 8;

bool Ended(Board board) { return (board & (wonBit | lostBit)) != 0; }

// The grid rules of world/GameMapManagerBase as the single-player game acts them out (a failed
// move leaves the character where it was, facing as before), on one layout of the magic boxes.
class BoardModel {
public:
    // Gives tiles, broken tiles, doors and crystals the numbers that Board uses for them. Numbers
    // are handed out even beyond the limits, so Fits has to be asked before a board is played.
    BoardModel(const world::LCMapDataInfo& map, const std::vector<bool>& goodBoxes) {
        for (const auto& [cell, type] : map.GetTileDict()) {
            Tile tile;
            tile.cell = cell;
            tile.type = type;
            tiles.push_back(std::move(tile));
            index.emplace(cell, static_cast<int>(tiles.size()) - 1);
            // emplace keeps an entry that is already there, so a second tile with the same x and y
            // but another z does not replace the first.
            columns.emplace(std::pair(cell.x, cell.y), static_cast<int>(tiles.size()) - 1);
            if (type == TileType::SingleModeEndPoint) end = static_cast<int>(tiles.size()) - 1;
            if (type == TileType::Broken) tiles.back().brokenBit = brokenCount++;
        }
        const auto& doors = map.GetDoorsPosList();
        for (size_t door = 0; door < doors.size(); ++door) {
            // A door or switch whose position has no tile is skipped, but the number still follows
            // the list index: bit n stands for entry n of both lists. One switch tile may collect
            // several doors.
            if (const int* tile = Find(doors[door])) {
                tiles[static_cast<size_t>(*tile)].doorBit = static_cast<int>(door);
            }
            if (const int* tile = Find(map.GetSwitchesPosList()[door])) {
                tiles[static_cast<size_t>(*tile)].opens.push_back(static_cast<int>(door));
            }
        }
        size_t box = 0;
        for (const auto& [cell, type] : map.GetCollectablePosTypeDict()) {
            bool good = type == CollectableType::GoodCrystal;
            if (type == CollectableType::MagicBox) {
                // Box n in the order of this dictionary takes entry n of the layout. A box past
                // the end of the vector counts as bad.
                good = box < goodBoxes.size() && goodBoxes[box];
                ++box;
            } else if (type != CollectableType::GoodCrystal && type != CollectableType::BadCrystal) {
                continue;  // fire has no effect on the rules
            }
            if (const int* tile = Find(cell)) {
                tiles[static_cast<size_t>(*tile)].item = itemCount++;
                tiles[static_cast<size_t>(*tile)].goodItem = good;
            }
        }
        // The limits are tested before the start board is packed, because a tile number of 128 or
        // more would run into the facing bits. A map without an end tile or a start position does
        // not fit either.
        fits = tiles.size() <= maxTiles && itemCount <= maxItems && brokenCount <= maxBroken &&
               doors.size() <= maxDoors && end >= 0 && !map.GetPlayerStartPosList().empty();
        if (fits) {
            const auto& player = map.GetPlayerStartPosList().front();
            const int* tile = Find(player.position);
            fits = tile != nullptr;
            // Directions count from 1 in the map and from 0 in the board: a stored value of 2
            // becomes facing 1, which Act treats as Right.
            start = tile ? Board(*tile) | (Board(static_cast<int>(player.direction) - 1) << facingShift) : 0;
        }
    }

    bool Fits() const { return fits; }
    Board Start() const { return start; }
    // A bad crystal sets lostBit and no taken bit, so this counts good crystals alone.
    static int Crystals(Board board) { return std::popcount((board >> takenShift) & 0xffffu); }

    // Plays one block without a body and returns the new board. The result depends on nothing but
    // the board and the action, which is what lets PlaySequence remember plays. An arrow turns the
    // character as well, provided the move succeeds; an action without a case leaves the board as
    // it was.
    Board Act(Board board, Actions action) const {
        const int facing = static_cast<int>((board >> facingShift) & 3u);
        switch (action) {
            case Actions::Up:
                return Step(board, 0);
            case Actions::Right:
                return Step(board, 1);
            case Actions::Down:
                return Step(board, 2);
            case Actions::Left:
                return Step(board, 3);
            case Actions::Forward:
                return Step(board, facing);
            case Actions::RotateLeft:
                // Adding 3 modulo 4 is a quarter turn to the left: from Up, 0 + 3 = 3, which is
                // Left, and from Left, (3 + 3) % 4 = 2, which is Down.
                return Facing(board, (facing + 3) % 4);
            case Actions::RotateRight:
                return Facing(board, (facing + 1) % 4);
            case Actions::Jump:
                return Jump(board, facing);
            case Actions::Collect:
                return Collect(board);
            default:
                return board;
        }
    }

    // Answers the condition of an if for the current tile and facing without changing the board.
    // The three direction tests look at the neighbour on the same level, so a step up or down that
    // a jump could take counts as blocked.
    bool Holds(Board board, IfType condition) const {
        const int facing = static_cast<int>((board >> facingShift) & 3u);
        const Tile& here = tiles[static_cast<size_t>(board & 0x7fu)];
        switch (condition) {
            case IfType::GoodCrystal:
                return here.item >= 0 && here.goodItem && !Taken(board, here.item);
            case IfType::CanGoLeft:
                return Walkable(board, Neighbour(here.cell, (facing + 3) % 4));
            case IfType::CanGoRight:
                return Walkable(board, Neighbour(here.cell, (facing + 1) % 4));
            case IfType::CantGoForward:
                return !Walkable(board, Neighbour(here.cell, facing));
        }
        return false;
    }

private:
    struct Tile {
        Position cell;
        TileType type;
        int brokenBit = -1;
        int doorBit = -1;
        std::vector<int> opens;  // doors that entering this switch opens
        int item = -1;           // a crystal (or a box's crystal) lying here
        bool goodItem = false;
    };

    // Null means no tile at that cell. The pointer leads into the index map, which stays unchanged
    // once the constructor has filled it.
    const int* Find(const Position& cell) const {
        const auto found = index.find(cell);
        return found == index.end() ? nullptr : &found->second;
    }
    // Directions run clockwise from Up, and Up raises y: direction 0 from (2, 3) gives (2, 4),
    // direction 3 gives (1, 3). The level z is kept.
    static Position Neighbour(const Position& cell, int direction) {
        static constexpr int dx[] = {0, 1, 0, -1};
        static constexpr int dy[] = {1, 0, -1, 0};
        return {cell.x + dx[direction], cell.y + dy[direction], cell.z};
    }
    static bool Taken(Board board, int item) { return (board >> (takenShift + item)) & 1u; }
    // Both old bits are cleared first; an OR alone would mix the values, so that turning from 3 to
    // 1 would stay at 3.
    static Board Facing(Board board, int facing) {
        return (board & ~(Board{3} << facingShift)) | (Board(facing) << facingShift);
    }

    // A missing tile blocks, as do a broken tile that has given way and a door whose bit is not
    // set. A door tile that is not in the map's door list has no bit and lets the character
    // through.
    bool Walkable(Board board, const Position& cell) const {
        const int* found = Find(cell);
        if (!found) return false;
        const Tile& tile = tiles[static_cast<size_t>(*found)];
        if (tile.type == TileType::Broken)
            return tile.brokenBit < 0 || !((board >> (brokenShift + tile.brokenBit)) & 1u);
        if (tile.type == TileType::SwitchAndDoor && tile.doorBit >= 0)
            return (board >> (doorShift + tile.doorBit)) & 1u;
        return true;
    }

    // The character leaves its tile (a broken one gives way) and enters `to` (a switch opens its door).
    Board Move(Board board, int to, int facing) const {
        const Tile& from = tiles[static_cast<size_t>(board & 0x7fu)];
        // The tile being left gives way, not the one entered, so the character can stand on a
        // broken tile and still act there before going on.
        if (from.brokenBit >= 0) board |= Board{1} << (brokenShift + from.brokenBit);
        // Door bits are set and not cleared anywhere, so an opened door stays open for the rest of
        // the run.
        for (int door : tiles[static_cast<size_t>(to)].opens) board |= Board{1} << (doorShift + door);
        board = Facing((board & ~Board{0x7f}) | Board(to), facing);
        // Reaching the end wins whatever has been collected. Whether the crystals suffice is
        // decided later, in Dead.
        return to == end ? board | wonBit : board;
    }

    // A blocked step returns the board unchanged, facing included. Find can be dereferenced after
    // the test because Walkable is false for a cell without a tile.
    Board Step(Board board, int direction) const {
        const Position target = Neighbour(tiles[static_cast<size_t>(board & 0x7fu)].cell, direction);
        if (!Walkable(board, target)) return board;
        return Move(board, *Find(target), direction);
    }

    // Lands on the tile one column ahead that lies exactly one level higher or lower.
    Board Jump(Board board, int facing) const {
        const Position here = tiles[static_cast<size_t>(board & 0x7fu)].cell;
        const Position target = Neighbour(here, facing);
        if (Find(target)) return board;  // a jump onto the same level fails
        const auto column = columns.find(std::pair(target.x, target.y));
        if (column == columns.end()) return board;
        const Position top = tiles[static_cast<size_t>(column->second)].cell;
        // From level 1 a jump reaches level 0 or 2 but not 3. The landing tile obeys the same door
        // and broken-tile rules as a step.
        if (!Walkable(board, top) || (top.z != here.z + 1 && top.z != here.z - 1)) return board;
        return Move(board, column->second, facing);
    }

    // Collecting on an empty tile or a second time does nothing. Since goodItem comes from the
    // layout, the same block on the same magic box may score on one board and lose on another.
    Board Collect(Board board) const {
        const Tile& here = tiles[static_cast<size_t>(board & 0x7fu)];
        if (here.item < 0 || Taken(board, here.item)) return board;
        if (!here.goodItem) return board | lostBit;
        return board | (Board{1} << (takenShift + here.item));
    }

    // Board stores positions in this vector as tile numbers, so its order must not change after
    // construction.
    std::vector<Tile> tiles;
    std::unordered_map<Position, int> index;
    std::map<std::pair<int, int>, int> columns;  // the first tile of each column, as the jump looks it up
    int end = -1;
    int brokenCount = 0;
    int itemCount = 0;
    bool fits = false;
    Board start = 0;
};

// --- Programs ------------------------------------------------------------------------------------
//
// Programs are built bottom-up by cost (blocks at all levels). A node is one block with its body;
// a sequence is a node followed by a shorter sequence, so sequences share their tails and a play
// of a tail from a board is reused by every sequence that ends in it.

enum class Kind : std::uint8_t { Action, Loop, If, EmptyIdea };

// The three flags are worked out when the node is made and already cover its body. A check of a
// sequence therefore looks at its top nodes and need not descend.
struct Node {
    Kind kind = Kind::Action;
    Actions action = Actions::Stop;
    int count = 0;  // loops: 2 to 5 or 999
    IfType condition = IfType::GoodCrystal;
    int body = -1;         // sequence id
    bool moves = false;    // holds a move: a loop of it can go somewhere
    bool loops = false;    // holds a repeating loop
    bool forever = false;  // holds a forever loop
};

constexpr int noSequence = -1;

// The cost is that of the head plus that of the whole tail, with nested blocks included: a loop
// around two actions has cost 3.
struct Sequence {
    int head;  // node id
    int tail;  // sequence id, or noSequence
    int cost;
};

constexpr int foreverCount = 999;
constexpr int stepBudget = 2000;             // interpreter steps, as the game's check player allows
constexpr size_t maxRemembered = 4'000'000;  // remembered plays per layout

bool IsTurn(Actions action) { return action == Actions::RotateLeft || action == Actions::RotateRight; }
bool IsArrow(Actions action) {
    return action == Actions::Up || action == Actions::Down || action == Actions::Left ||
           action == Actions::Right;
}

// Holds the state of a single search. Run appends to the models, nodes and sequences without
// clearing them, so an object serves one Run.
class Search {
public:
    // Both arguments are kept as references and have to outlive the call to Run.
    Search(const IdeaSearch& searchValue, const std::function<bool(const BlockList&)>& confirmValue)
        : search(searchValue), confirm(confirmValue) {}

    // Returns early with a refusal or with gaveUp set. If found is empty and neither of these is
    // set, the search ran to its end without a confirmed win.
    SearchOutcome Run() {
        if (!Prepare()) return outcome;
        for (const std::vector<bool>& layout : Layouts()) {
            models.emplace_back(search.map, layout);
            if (!models.back().Fits()) {
                outcome.refusal = "the map is too large for the search";
                return outcome;
            }
        }
        if (models.empty()) {
            outcome.refusal = "its magic boxes cannot hide its crystals";
            return outcome;
        }
        // There is one table per layout because the same board bits can lead to different results
        // when the boxes hold different crystals.
        memo.resize(models.size());
        BuildNodes();
        if (outcome.gaveUp) return outcome;
        // Both searches fill outcome themselves. The exhaustive one tells programs apart even
        // where they reach the same board, which the other one does not.
        if (exhaustive) {
            std::vector<int> path;
            Explore(StartBoards(), 0, path);
        } else {
            ShortestPaths();
        }
        return outcome;
    }

private:
    // --- Alphabet ---

    bool Prepare() {
        std::map<Actions, int> palette;
        for (const auto& entry : search.map.GetCommandsAvailableList()) {
            // A limit of 0 means the block is not offered, any other value offers it, and a
            // positive one also makes it a counted block.
            palette.emplace(entry.commandAction, entry.limit);
            if (entry.limit > 0) exhaustive = true;  // counted blocks: the choice matters beyond the board
        }
        // A block that stands in the preset main program counts as offered even if the palette
        // leaves it out.
        const auto offered = [&](Actions action) {
            const auto found = palette.find(action);
            return (found != palette.end() && found->second != 0) ||
                   Any(search.presets.blocks.main,
                       [action](const ProgramBlock& block) { return block.action == action; });
        };
        if (search.idea != Idea::Functions &&
            (offered(Actions::FunctionOne) || offered(Actions::FunctionTwo))) {
            outcome.refusal = "it offers a call block but its model answer calls no function";
            return false;
        }
        for (Actions action : {Actions::Up, Actions::Down, Actions::Left, Actions::Right, Actions::RotateLeft,
                               Actions::RotateRight, Actions::Forward, Actions::Collect, Actions::Jump}) {
            if (offered(action)) actions.push_back(action);
        }
        // The block that carries the idea is withheld here. For nested loops, loops stay allowed
        // and MayBeInBody keeps them out of bodies instead.
        loopsAllowed = offered(Actions::Loop) && search.idea != Idea::Loops;
        ifsAllowed = offered(Actions::If) && search.idea != Idea::Conditions;
        exhaustive = exhaustive ||
                     Any(search.presets.blocks.main, [](const ProgramBlock& block) { return block.locked; });
        const bool ideaLocked = Any(search.presets.blocks.main, [this](const ProgramBlock& block) {
            return block.locked && ((search.idea == Idea::Conditions && block.action == Actions::If) ||
                                    (search.idea == Idea::Loops && block.action == Actions::Loop));
        });
        // The empty idea block is the idea's if or loop without a body. It changes no board but
        // costs one block, and Apply lets it be used once at the top level.
        emptyIdea = (search.emptyIdeaBlock || ideaLocked) &&
                    (search.idea == Idea::Conditions || search.idea == Idea::Loops);
        // A locked idea block may stand inside another; where the star rule counts it, its place
        // does not matter and one at the top level is enough.
        emptyIdeaInBodies = emptyIdea && ideaLocked;
        if (const ProgramBlock* locked = FirstIf(search.presets.blocks.main))
            emptyIfCondition = locked->condition;
        // Programs without bodies have far fewer combinations per block, so they get a bound of
        // their own.
        const int bound = loopsAllowed || ifsAllowed ? maxBlocks : maxFlatBlocks;
        if (search.blockLimit > bound) {
            outcome.refusal = "its third star allows " + std::to_string(search.blockLimit) +
                              " blocks; the search goes up to " + std::to_string(bound);
            return false;
        }
        return true;
    }

    // Lists the ways to spread the good crystals over the boxes, one bit per box. With 3 boxes and
    // 1 good crystal the masks 001, 010 and 100 remain, so three layouts. With no boxes and no
    // hidden crystals, mask 0 yields one empty layout. An empty result makes Run refuse: more than
    // 12 boxes, or more crystals than boxes.
    std::vector<std::vector<bool>> Layouts() const {
        int boxes = 0;
        for (const auto& [cell, type] : search.map.GetCollectablePosTypeDict())
            boxes += type == CollectableType::MagicBox;
        const int good = search.map.GetHiddenGoodCrystalCount();
        std::vector<std::vector<bool>> layouts;
        if (boxes > 12 || good > boxes) return layouts;
        for (unsigned mask = 0; mask < (1u << boxes); ++mask) {
            if (std::popcount(mask) != good) continue;
            std::vector<bool> layout;
            for (int box = 0; box < boxes; ++box) layout.push_back((mask >> box) & 1u);
            layouts.push_back(std::move(layout));
        }
        return layouts;
    }

    // --- Building the programs ---

    int AddNode(Node node) {
        nodes.push_back(node);
        return static_cast<int>(nodes.size()) - 1;
    }

    // Whether `next` may follow `node` in a sequence; each refusal has a shorter or equal program
    // that is kept (turns cancelling or repeated, a collect after a turn, a turn before an arrow).
    bool MayFollow(const Node& node, int nextSequence) const {
        if (node.forever) return false;  // nothing after a forever loop ever runs
        if (nextSequence == noSequence) return true;
        const Node& next = nodes[static_cast<size_t>(sequences[static_cast<size_t>(nextSequence)].head)];
        // Two empty idea blocks in a row are refused, while one beside any other block is
        // accepted.
        if (node.kind == Kind::EmptyIdea || next.kind == Kind::EmptyIdea) return node.kind != next.kind;
        if (node.kind != Kind::Action || next.kind != Kind::Action) return true;
        const Actions a = node.action;
        const Actions b = next.action;
        // Left then right cancels out. Left twice equals right twice, and the latter spelling is
        // the one kept.
        if (IsTurn(a) && (IsTurn(b) && (a != b || a == Actions::RotateLeft))) return false;
        // Three right turns equal one left turn, so a third one is refused while two stay allowed.
        if (a == Actions::RotateRight && b == Actions::RotateRight) {
            const int after = sequences[static_cast<size_t>(nextSequence)].tail;
            if (after != noSequence) {
                const Node& third = nodes[static_cast<size_t>(sequences[static_cast<size_t>(after)].head)];
                if (third.kind == Kind::Action && third.action == Actions::RotateRight) return false;
            }
        }
        if (a == Actions::Collect && b == Actions::Collect) return false;
        // An arrow sets the facing itself when it succeeds, and a collect ignores the facing, so a
        // turn can come after the collect just as well.
        if (IsTurn(a) && (b == Actions::Collect || IsArrow(b))) return false;
        return true;
    }

    bool Moves(int sequence) const {
        for (int s = sequence; s != noSequence; s = sequences[static_cast<size_t>(s)].tail) {
            if (nodes[static_cast<size_t>(sequences[static_cast<size_t>(s)].head)].moves) return true;
        }
        return false;
    }
    // The flag is a pointer to one of Node's bool members, so one walk along the tails serves for
    // any of them.
    template <class Flag>
    bool Holds(int sequence, Flag flag) const {
        for (int s = sequence; s != noSequence; s = sequences[static_cast<size_t>(s)].tail) {
            if (nodes[static_cast<size_t>(sequences[static_cast<size_t>(s)].head)].*flag) return true;
        }
        return false;
    }

    // Nodes of every cost below the block limit and the bodies they are made of; the nodes of the
    // limit itself are made one at a time where they are tried (they are the most numerous).
    void BuildNodes() {
        // Costs are used directly as indexes, hence one entry more than the limit; entry 0 stays
        // empty.
        const int limit = search.blockLimit;
        nodesByCost.assign(static_cast<size_t>(limit) + 1, {});
        sequencesByCost.assign(static_cast<size_t>(limit) + 1, {});
        for (Actions action : actions) {
            Node node;
            node.action = action;
            node.moves = !IsTurn(action) && action != Actions::Collect;
            nodesByCost[1].push_back(AddNode(node));
        }
        if (emptyIdea) {
            Node node;
            node.kind = Kind::EmptyIdea;
            // This node is left out of nodesByCost. ForEachNode and BuildSequences offer it on
            // their own, as it is not welcome everywhere an action is.
            emptyIdeaNode = AddNode(node);
        }
        if (!loopsAllowed && !ifsAllowed) return;  // no block has a body
        // Within a round the nodes come first, because the sequences of a cost include those nodes
        // standing alone. Nodes of cost 4 in turn need the finished sequences of cost 3.
        for (int cost = 1; cost < limit; ++cost) {
            if (cost >= 2) {
                MakeBodiedNodes(cost, [this, cost](const Node& node) {
                    nodesByCost[static_cast<size_t>(cost)].push_back(AddNode(node));
                    return false;
                });
            }
            BuildSequences(cost);
            if (outcome.gaveUp) return;
        }
    }

    // Calls `use` with the id of each node of `cost` until it returns true (and then returns true).
    template <class Use>
    bool ForEachNode(int cost, Use use) {
        if (cost == 1 && emptyIdea && use(emptyIdeaNode)) return true;
        if (cost < search.blockLimit || cost == 1) {
            for (int node : nodesByCost[static_cast<size_t>(cost)]) {
                if (use(node)) return true;
            }
            return false;
        }
        return MakeBodiedNodes(cost, [this, &use](const Node& node) {
            nodes.push_back(node);
            const bool stop = use(static_cast<int>(nodes.size()) - 1);
            nodes.pop_back();
            return stop;
        });
    }

    // The loops and ifs of `cost` around the bodies one block shorter, each handed to `sink` until
    // it returns true.
    template <class Sink>
    bool MakeBodiedNodes(int cost, Sink sink) {
        if (!loopsAllowed && !ifsAllowed) return false;
        for (int body : sequencesByCost[static_cast<size_t>(cost) - 1]) {
            const bool bodyLoops = Holds(body, &Node::loops);
            const bool bodyMoves = Moves(body);
            const Sequence& only = sequences[static_cast<size_t>(body)];
            const Node first = nodes[static_cast<size_t>(only.head)];  // a copy: sinks add nodes
            const bool single = only.tail == noSequence;
            const auto around = [&body](Kind kind, bool moves, bool loops) {
                Node node;
                node.kind = kind;
                node.body = body;
                node.moves = moves;
                node.loops = loops;
                return node;
            };
            // A body that cannot move the character is not worth repeating, so no loop is made
            // around it.
            if (loopsAllowed && bodyMoves) {
                for (int count : {2, 3, 4, 5, foreverCount}) {
                    // A loop of a single loop is a loop of the product, or of forever.
                    if (single && first.kind == Kind::Loop &&
                        (count == foreverCount || first.count * count <= 5)) {
                        continue;
                    }
                    Node node = around(Kind::Loop, true, true);
                    node.count = count;
                    node.forever = count == foreverCount;
                    if (sink(node)) return true;
                }
            }
            if (ifsAllowed) {
                for (IfType condition :
                     {IfType::GoodCrystal, IfType::CanGoLeft, IfType::CanGoRight, IfType::CantGoForward}) {
                    // An if directly inside an if with the same condition, and alone there, tests
                    // again what has just been found true.
                    if (single && first.kind == Kind::If && first.condition == condition) continue;
                    Node node = around(Kind::If, bodyMoves, bodyLoops);
                    node.condition = condition;
                    if (sink(node)) return true;
                }
            }
        }
        return false;
    }

    // Bodies: sequences of nodes without a forever loop (it would never give the way back), and
    // without loops where the idea is nesting.
    bool MayBeInBody(const Node& node) const {
        return !node.forever && !(search.idea == Idea::NestedLoops && node.loops);
    }

    // Splits the cost between head and tail in each possible way: cost 3 is a head of 1 with a
    // tail of 2, a head of 2 with a tail of 1, or a head of 3 alone. The shorter tails must be
    // complete by then.
    void BuildSequences(int cost) {
        for (int headCost = 1; headCost <= cost; ++headCost) {
            std::vector<int> heads = nodesByCost[static_cast<size_t>(headCost)];
            if (headCost == 1 && emptyIdeaInBodies) heads.push_back(emptyIdeaNode);
            for (int head : heads) {
                const Node& node = nodes[static_cast<size_t>(head)];
                if (!MayBeInBody(node)) continue;
                if (headCost == cost) {
                    sequences.push_back({head, noSequence, cost});
                    sequencesByCost[static_cast<size_t>(cost)].push_back(static_cast<int>(sequences.size()) -
                                                                         1);
                    continue;
                }
                // The list read here belongs to a smaller cost than the one appended to below, so
                // appending does not disturb the loop.
                for (int tail : sequencesByCost[static_cast<size_t>(cost - headCost)]) {
                    if (!MayFollow(node, tail)) continue;
                    if (sequences.size() >= maxSequences) {
                        // The lists are incomplete from here on. BuildNodes and Run both check
                        // gaveUp and stop before using them.
                        outcome.gaveUp = true;
                        return;
                    }
                    sequences.push_back({head, tail, cost});
                    sequencesByCost[static_cast<size_t>(cost)].push_back(static_cast<int>(sequences.size()) -
                                                                         1);
                }
            }
        }
    }

    // --- Playing ---

    struct Played {
        Board board;
        int steps;
    };

    // Plays one node on one layout and counts interpreter steps along the way. A loop of 3 around
    // a single Forward takes 3 * (1 + 1) + 1 = 7 steps if the run does not end earlier.
    Played PlayNode(size_t layout, int id, Board board) {
        const Node& node = nodes[static_cast<size_t>(id)];
        switch (node.kind) {
            case Kind::Action:
                return {models[layout].Act(board, node.action), 1};
            case Kind::EmptyIdea:
                return {board, 1};
            case Kind::If: {
                if (!models[layout].Holds(board, node.condition)) return {board, 1};
                const Played inside = PlaySequence(layout, node.body, board);
                return {inside.board, inside.steps + 1};
            }
            case Kind::Loop:
                break;
        }
        int steps = 0;
        if (node.count != foreverCount) {
            for (int pass = 0; pass < node.count && !Ended(board); ++pass) {
                const Played inside = PlaySequence(layout, node.body, board);
                board = inside.board;
                steps += inside.steps + 1;
            }
            return {board, steps + 1};
        }
        // Forever: until the flag, a loss, or a board seen before at the top of the body.
        std::unordered_set<Board> seen;
        while (!Ended(board)) {
            // The body does the same from the same board, so a board met twice at its top means
            // the loop would go round without end. That and an exceeded step budget both count as
            // a loss.
            if (!seen.insert(board).second || steps > stepBudget) return {board | lostBit, steps};
            const Played inside = PlaySequence(layout, node.body, board);
            board = inside.board;
            steps += inside.steps + 1;
        }
        return {board, steps};
    }

    // Plays head, then tail, and remembers the result for the sequence id and board. A run that
    // has ended skips the remaining blocks at no cost in steps.
    Played PlaySequence(size_t layout, int sequence, Board board) {
        if (sequence == noSequence || Ended(board)) return {board, 0};
        auto& table = memo[layout];
        const PlayKey key{sequence, board};
        if (const auto found = table.find(key); found != table.end()) return found->second;
        // Counts plays that were not in the cache; OverBudget measures the search by this number.
        ++outcome.evaluations;
        const Sequence& s = sequences[static_cast<size_t>(sequence)];
        const Played head = PlayNode(layout, s.head, board);
        const Played tail = PlaySequence(layout, s.tail, head.board);
        const Played result{tail.board, head.steps + tail.steps};
        // The nested calls above use the same table and may have cleared it, so no iterator or
        // reference into it is held across them. Clearing costs repeated work but changes no
        // result.
        if (table.size() > maxRemembered) table.clear();
        table.emplace(key, result);
        return result;
    }

    // --- The top level ---

    using Boards = std::vector<Board>;

    // The boards stand in the order of models. The optional extra entry at the end is part of the
    // search state, so equal boards with and without the empty idea block used stay distinct.
    Boards StartBoards() const {
        Boards boards;
        for (const BoardModel& model : models) boards.push_back(model.Start());
        if (emptyIdea) boards.push_back(0);  // the empty idea block used: 0 or 1
        return boards;
    }

    // Lost on some layout, or won without every crystal: no way on from here.
    bool Dead(const Boards& boards) const {
        for (size_t layout = 0; layout < models.size(); ++layout) {
            const Board board = boards[layout];
            if ((board & lostBit) ||
                ((board & wonBit) && BoardModel::Crystals(board) < search.crystalsNeeded)) {
                return true;
            }
        }
        return false;
    }
    // The loop ends at the last layout, so the extra entry for the empty idea block has no say: a
    // win does not require that block.
    bool AllWon(const Boards& boards) const {
        for (size_t layout = 0; layout < models.size(); ++layout) {
            if (!(boards[layout] & wonBit)) return false;
        }
        return true;
    }

    // Plays one top-level node on all layouts. Nothing is returned when the result is dead or the
    // empty idea block was already used; the boards passed in stay untouched.
    std::optional<Boards> Apply(const Boards& boards, int node) {
        if (nodes[static_cast<size_t>(node)].kind == Kind::EmptyIdea) {
            if (boards.back() != 0) return std::nullopt;
            Boards next = boards;
            next.back() = 1;
            return next;
        }
        Boards next = boards;
        for (size_t layout = 0; layout < models.size(); ++layout) {
            // A layout that is already won keeps its board while the others play on, as the flag
            // ends the run there.
            if (!Ended(next[layout])) next[layout] = PlayNode(layout, node, next[layout]).board;
        }
        if (Dead(next)) return std::nullopt;
        return next;
    }

    // Turns the path into blocks and asks the caller. A rejected program leaves outcome.found
    // alone, and the false return lets the search go on.
    bool Confirmed(const std::vector<int>& path) {
        BlockList main;
        for (int node : path) main.push_back(ToBlock(node));
        if (confirm(main)) {
            outcome.found = std::move(main);
            return true;
        }
        return false;
    }

    // Callers answer true with a stop, so a true result from the search functions can mean either
    // a confirmed program or a spent budget.
    bool OverBudget() {
        if (outcome.evaluations > maxEvaluations) outcome.gaveUp = true;
        return outcome.gaveUp;
    }

    // Every program: where locked presets or counted blocks make the choice of blocks matter.
    bool Explore(const Boards& boards, int cost, std::vector<int>& path) {
        if (OverBudget()) return true;
        for (int nodeCost = 1; cost + nodeCost <= search.blockLimit; ++nodeCost) {
            const bool done = ForEachNode(nodeCost, [&](int node) {
                const std::optional<Boards> next = Apply(boards, node);
                if (!next) return false;
                path.push_back(node);
                const bool stop = AllWon(*next) ? Confirmed(path) : Explore(*next, cost + nodeCost, path);
                path.pop_back();
                return stop;
            });
            if (done) return true;
        }
        return false;
    }

    // Cheapest programs first, one entry per board: a board reached again at no lower cost has
    // nothing new to offer the blocks that follow.
    void ShortestPaths() {
        struct Entry {
            Boards boards;
            int cost;
            int parent;
            int node;
        };
        std::vector<Entry> entries{{StartBoards(), 0, -1, -1}};
        std::map<Boards, int> best{{entries[0].boards, 0}};
        std::vector<std::vector<int>> byCost(static_cast<size_t>(search.blockLimit) + 1);
        byCost[0].push_back(0);
        for (int cost = 0; cost < search.blockLimit; ++cost) {
            for (size_t i = 0; i < byCost[static_cast<size_t>(cost)].size(); ++i) {
                // Entries are addressed by index because the callback appends to the vector, which
                // may move its contents.
                const int from = byCost[static_cast<size_t>(cost)][i];
                for (int nodeCost = 1; cost + nodeCost <= search.blockLimit; ++nodeCost) {
                    const int total = cost + nodeCost;
                    const bool done = ForEachNode(nodeCost, [&](int node) {
                        if (OverBudget()) return true;
                        std::optional<Boards> next = Apply(entries[static_cast<size_t>(from)].boards, node);
                        if (!next) return false;
                        if (AllWon(*next)) {
                            std::vector<int> path{node};
                            // Follows the parents back to the start entry, whose parent is -1, and
                            // puts each node in front so that the path reads in playing order.
                            for (int e = from; entries[static_cast<size_t>(e)].parent >= 0;
                                 e = entries[static_cast<size_t>(e)].parent) {
                                path.insert(path.begin(), entries[static_cast<size_t>(e)].node);
                            }
                            // A won board is not recorded in best, so after a rejection other
                            // programs that reach the same board still get their turn.
                            return Confirmed(path);
                        }
                        // Nothing can follow a forever loop or a full panel.
                        if (nodes[static_cast<size_t>(node)].forever || total == search.blockLimit)
                            return false;
                        const auto known = best.find(*next);
                        // A board first reached at cost 5 by one large block may turn up again at
                        // cost 4 through smaller ones. It then gets a new entry, as more room is
                        // left for what follows.
                        if (known != best.end() && known->second <= total) return false;
                        // The copy into best has to come before the move into entries, which
                        // empties next.
                        best[*next] = total;
                        entries.push_back({std::move(*next), total, from, node});
                        byCost[static_cast<size_t>(total)].push_back(static_cast<int>(entries.size()) - 1);
                        return false;
                    });
                    if (done) return;
                }
            }
        }
    }

    // --- Back to blocks ---

    ProgramBlock ToBlock(int id) const {
        const Node& node = nodes[static_cast<size_t>(id)];
        ProgramBlock block;
        switch (node.kind) {
            case Kind::Action:
                block.action = node.action;
                return block;
            case Kind::EmptyIdea:
                block.action = search.idea == Idea::Conditions ? Actions::If : Actions::Loop;
                // The block gets no children, so Repeats is false for it despite the count of 2,
                // and IdeaOf ignores an if without a body as well.
                block.count = 2;
                block.condition = emptyIfCondition;
                return block;
            case Kind::Loop:
                block.action = Actions::Loop;
                block.count = node.count;
                break;
            case Kind::If:
                block.action = Actions::If;
                block.condition = node.condition;
                break;
        }
        for (int s = node.body; s != noSequence; s = sequences[static_cast<size_t>(s)].tail) {
            block.children.push_back(ToBlock(sequences[static_cast<size_t>(s)].head));
        }
        return block;
    }

    const IdeaSearch& search;
    const std::function<bool(const BlockList&)>& confirm;
    SearchOutcome outcome;
    std::vector<BoardModel> models;  // one per layout of the magic boxes
    std::vector<Actions> actions;
    bool loopsAllowed = false;
    bool ifsAllowed = false;
    bool emptyIdea = false;
    bool emptyIdeaInBodies = false;
    IfType emptyIfCondition = IfType::GoodCrystal;  // a locked preset if's, which the empty one stands for
    bool exhaustive = false;
    int emptyIdeaNode = -1;
    std::vector<Node> nodes;
    std::vector<Sequence> sequences;
    std::vector<std::vector<int>> nodesByCost;
    std::vector<std::vector<int>> sequencesByCost;
    struct PlayKey {
        int sequence;
        Board board;
        bool operator==(const PlayKey&) const = default;
    };
    struct PlayKeyHash {
        size_t operator()(const PlayKey& key) const {
            // The product is formed before the XOR with the sequence id. Two keys with equal
            // hashes do no harm, because the map also compares both members.
            return std::hash<Board>()(key.board * 0x9e3779b97f4a7c15ull ^ static_cast<Board>(key.sequence));
        }
    };
    // (sequence, board) -> the board after it, per layout; a cache, emptied when it grows too large.
    std::vector<std::unordered_map<PlayKey, Played, PlayKeyHash>> memo;
};

}  // namespace

// Tests the ideas in a fixed order and returns the first that applies, so an answer with an if
// inside nested loops counts as conditions. Calls are looked for in the main program alone, the
// other ideas in both functions too.
Idea IdeaOf(const PanelPrograms& answer) {
    const auto any = [&answer](const std::function<bool(const ProgramBlock&)>& wanted) {
        return Any(answer.main, wanted) || Any(answer.functionOne, wanted) || Any(answer.functionTwo, wanted);
    };
    if (Any(answer.main, [](const ProgramBlock& block) { return IsCall(block.action); }))
        return Idea::Functions;
    if (any([](const ProgramBlock& block) {
            return block.action == Actions::If && !block.children.empty();
        })) {
        return Idea::Conditions;
    }
    // Each program is checked separately; a loop around a call to a function that loops has
    // already been classed under functions.
    if (HasNested(answer.main) || HasNested(answer.functionOne) || HasNested(answer.functionTwo)) {
        return Idea::NestedLoops;
    }
    if (any(Repeats)) return Idea::Loops;
    return Idea::Sequence;
}

const char* IdeaName(Idea idea) {
    switch (idea) {
        case Idea::Sequence:
            return "sequences";
        case Idea::Loops:
            return "loops";
        case Idea::NestedLoops:
            return "nested loops";
        case Idea::Conditions:
            return "conditions";
        case Idea::Functions:
            return "functions";
    }
    return "?";
}

SearchOutcome FindWinWithoutIdea(const IdeaSearch& search,
                                 const std::function<bool(const BlockList&)>& confirm) {
    // A plain sequence uses no idea that could be left out, so nothing is searched and confirm is
    // not called.
    if (search.idea == Idea::Sequence) return {};
    return Search(search, confirm).Run();
}

}  // namespace tw::tools
