// Entry point of the game. The application shell is being built; until it lands the
// program only reports that it cannot start.
#include <cstdio>

int main() {
    std::fprintf(stderr, "lanternvale: the application shell is not built yet\n");
    return 1;
}
