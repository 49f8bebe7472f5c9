// The game's program: the application object runs start-up, the event loop
// and the exit. Command-line arguments are not looked at.
#include "app/KorvelApp.h"

int main(int argc, char** argv) {
    CKorvelApp app;
    return app.Run(argc, argv);
}
