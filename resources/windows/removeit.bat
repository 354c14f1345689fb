@echo off
rem Removes the Lullmark companion service. There is none on Windows yet, so there is nothing to
rem remove: a "Set Service" flag left from an earlier version can be cleared.
echo No Lullmark service is installed on Windows: there is nothing to remove.
exit /b 0
