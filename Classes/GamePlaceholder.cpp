// The game's classes arrive here; until then the library holds nothing.
namespace game_placeholder {
int unused = 0;
}
