@echo off
rem Installs the Lullmark companion service beside this file.
echo The Lullmark service is not available on Windows yet: nothing was installed. 1>&2
exit /b 1
