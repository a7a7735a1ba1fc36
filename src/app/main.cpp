#include "app/FingoraMain.h"

int main(int argc, char *argv[])
{
    return fingora::runFingora(argc, argv);
}
