@echo off
rem Stops and removes the Lullmark service, whatever state it is in.
if not exist "%~dp0lullmark-service.exe" (
    echo lullmark-service.exe is missing beside removeit.bat: nothing was removed. 1>&2
    exit /b 1
)
"%~dp0lullmark-service.exe" remove
exit /b %errorlevel%
