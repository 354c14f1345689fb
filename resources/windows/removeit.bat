@echo off
rem Removes the Lullmark companion service.
echo The Lullmark service is not available on Windows yet: nothing was removed.
exit /b 1
